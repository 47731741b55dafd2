/*
 * Plays a display in memory, so that tests run without a desktop and without real time. Native
 * windows are records in m_windows, and m_stack holds the same handles from front to back, with
 * topmost windows first; the two must change together. Input waits as events in m_events until
 * PollEvents or WaitEvents hands it to the sink through Deliver, which picks the window under the
 * pointer for mouse events. Time is a counter: waiting with nothing to deliver moves it forward
 * instead of sleeping.
 */
#include "backends/headless/headless_backend.h"

#include "core/check.h"
#include "core/close_signals.h"
#include "core/subsystems.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight) : m_screen{screenWidth, screenHeight} {}

// A new window goes to the front of the stack, and Restack then lets it sink below the topmost
// ones. The record must be stored before Restack runs, because that looks up each handle of the
// stack in m_windows.
bool HeadlessBackend::CreateNativeWindow(HWND topLevel, const RECT& screenRect, const char* title,
                                         NativeWindowKind kind)
{
    NativeWindow window;
    window.rect = screenRect;
    window.title = title ? title : "";
    window.kind = kind;
    m_windows[topLevel] = std::move(window);
    m_stack.insert(m_stack.begin(), topLevel);
    Restack();
    return true;
}

void HeadlessBackend::DestroyNativeWindow(HWND topLevel)
{
    m_windows.erase(topLevel);
    // Must go along with the erase above: NativeAt looks up stack handles with at(), which throws
    // for a handle that has no record.
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), topLevel), m_stack.end());
    if (m_grab == topLevel)
        m_grab = 0;
}

void HeadlessBackend::SetNativeTitle(HWND topLevel, const char* title)
{
    auto found = m_windows.find(topLevel);
    if (found != m_windows.end())
        found->second.title = title ? title : "";
}

void HeadlessBackend::ShowNativeWindow(HWND topLevel, bool show)
{
    auto found = m_windows.find(topLevel);
    if (found != m_windows.end())
        found->second.shown = show;
}

// Takes the window's own rectangle and stores the part the native window covers. With strips of 4
// on each side, {-4, -4, 1028, 772} is stored as {0, 0, 1024, 768}.
void HeadlessBackend::MoveNativeWindow(HWND topLevel, const RECT& screenRect)
{
    auto found = m_windows.find(topLevel);
    if (found == m_windows.end())
        return;
    const RECT& o = found->second.outside;
    found->second.rect = {screenRect.left + o.left, screenRect.top + o.top, screenRect.right - o.right,
                          screenRect.bottom - o.bottom};
}

// The stored rectangle takes the new strips into account only at the next MoveNativeWindow, while
// mouse points use them from the next event on.
void HeadlessBackend::SetNativeFrameOutside(HWND topLevel, const RECT& outside)
{
    // The native window stays where the desktop has it, as on a real one.
    auto found = m_windows.find(topLevel);
    if (found != m_windows.end())
        found->second.outside = outside;
}

void HeadlessBackend::SetNativeState(HWND topLevel, InputSink::State state)
{
    auto found = m_windows.find(topLevel);
    if (found != m_windows.end())
        found->second.state = state;
}

// When topmost is not supported, clearing the flag fails as well as setting it, and the record
// stays as it was.
bool HeadlessBackend::SetNativeTopmost(HWND topLevel, bool topmost)
{
    auto found = m_windows.find(topLevel);
    if (found == m_windows.end() || !m_topmostSupported)
        return false;
    found->second.topmost = topmost;
    Restack();
    return true;
}

// Moves the window to the front of its own band only. With A topmost above B and C, raising C
// gives C, A, B, which Restack turns into A, C, B.
void HeadlessBackend::RaiseNativeWindow(HWND topLevel)
{
    auto it = std::find(m_stack.begin(), m_stack.end(), topLevel);
    if (it == m_stack.end())
        return;
    m_stack.erase(it);
    m_stack.insert(m_stack.begin(), topLevel);
    Restack();
}

void HeadlessBackend::SetNativeIcon(HWND topLevel, const Surface& icon)
{
    auto found = m_windows.find(topLevel);
    // Only whether there is an icon is kept, not its pixels; an empty surface counts as none.
    if (found != m_windows.end())
        found->second.hasIcon = icon.width > 0 && icon.height > 0;
}

void HeadlessBackend::SetNativeOwner(HWND topLevel, HWND owner)
{
    auto found = m_windows.find(topLevel);
    if (found != m_windows.end())
        found->second.owner = owner;
}

void HeadlessBackend::SetNativeMinimumSize(HWND topLevel, int width, int height)
{
    auto found = m_windows.find(topLevel);
    if (found != m_windows.end())
        found->second.minimumSize = {width, height};
}

void HeadlessBackend::Present(HWND topLevel, const Surface& surface, const RECT* rects, int count)
{
    auto found = m_windows.find(topLevel);
    if (found == m_windows.end())
        return;
    NativeWindow& window = found->second;
    // A new size makes the old pixels useless, so the whole surface is copied and rects is
    // ignored. At an unchanged size only the listed parts are copied, so a change the caller
    // forgot to list stays invisible to tests, as it could on a real display.
    if (window.frame.width != surface.width || window.frame.height != surface.height) {
        window.frame = surface;
    } else {
        for (int i = 0; i < count; ++i) {
            RECT r = rects[i];
            // Clamping keeps the row copies inside both surfaces, which have equal sizes here. On
            // a surface 100 wide, a rectangle from -5 to 20 becomes 0 to 20, thus 80 bytes a row
            // at 4 bytes a pixel.
            r.left = std::clamp(r.left, 0, surface.width);
            r.right = std::clamp(r.right, 0, surface.width);
            r.top = std::clamp(r.top, 0, surface.height);
            r.bottom = std::clamp(r.bottom, 0, surface.height);
            for (int y = r.top; y < r.bottom; ++y)
                std::memcpy(&window.frame.At(r.left, y), surface.pixels.data() + size_t(y) * size_t(surface.width) + size_t(r.left),
                            size_t(std::max(0, Width(r))) * 4);
        }
    }
    // Counts calls, even one with no rectangles.
    ++window.presents;
}

// Never sleeps. Queued input comes first and leaves the clock alone, then a close signal; only
// when there is neither does the timeout pass.
bool HeadlessBackend::WaitEvents(InputSink& sink, int timeoutMs)
{
    if (PollEvents(sink))
        return true;
    // A close signal ends the wait, so that the message loop acts on it.
    if (TakeCloseSignalWake())
        return true;
    // A wait without limit could not end, since nothing else would bring input, so the test stops
    // with a message instead of hanging.
    if (timeoutMs < 0) {
        std::fprintf(stderr, "headless: the program waits for input, but no timer runs and no input is queued; "
                             "a test would hang here\n");
        std::abort();
    }
    // The whole timeout passes at once: a wait of 55 puts the clock 55 ms on. The answer is false,
    // as nothing was delivered.
    m_clock += uint32_t(timeoutMs);
    return false;
}

// True means that events were taken from the queue, even if Deliver dropped them for lack of a
// target. Events queued during delivery wait for the next call.
bool HeadlessBackend::PollEvents(InputSink& sink)
{
    if (m_events.empty())
        return false;
    // Delivering may queue more (a handler that injects input): take what is
    // there now, in order.
    std::deque<Event> events;
    events.swap(m_events);
    for (const Event& event : events)
        Deliver(sink, event);
    return true;
}

const HeadlessBackend::NativeWindow* HeadlessBackend::Find(HWND topLevel) const
{
    auto found = m_windows.find(topLevel);
    return found == m_windows.end() ? nullptr : &found->second;
}

// Searches from front to back, so the first hit is the window the user would see. Hidden and
// minimised windows let the point through, and the right and bottom edges are outside. 0 means
// bare desktop.
HWND HeadlessBackend::NativeAt(POINT screen) const
{
    for (HWND hwnd : m_stack) {
        const NativeWindow& w = m_windows.at(hwnd);
        if (!w.shown || w.state == InputSink::State::Minimized)
            continue;
        if (screen.x >= w.rect.left && screen.x < w.rect.right && screen.y >= w.rect.top && screen.y < w.rect.bottom)
            return hwnd;
    }
    return 0;
}

// Keeps topmost windows ahead of the rest. The partition has to be stable, or the order within
// each band would be lost.
void HeadlessBackend::Restack()
{
    std::stable_partition(m_stack.begin(), m_stack.end(), [this](HWND hwnd) { return m_windows[hwnd].topmost; });
}

void HeadlessBackend::Deliver(InputSink& sink, const Event& event)
{
    switch (event.kind) {
    case EventKind::Key: sink.OnKey(event.window, event.virtualKey, event.down, event.mods, event.repeat); break;
    case EventKind::Text: sink.OnText(event.window, event.text.c_str()); break;
    case EventKind::MouseMove:
    case EventKind::MouseWheel:
    case EventKind::MouseButton: {
        // While a button is held the window that took the press keeps the
        // mouse, as a desktop's pointer grab does.
        HWND target = m_buttonsDown ? m_grab : NativeAt(event.screen);
        // Over the bare desktop there is no target, and the event is dropped without reaching the
        // sink.
        if (!target || !Find(target))
            break;
        const RECT& r = m_windows[target].rect;
        const RECT& o = m_windows[target].outside;
        // Makes the point relative to the window's own corner, which lies beyond the native one by
        // the outside strips: screen x 10 on a native window at 0 with a left strip of 4 gives 14.
        int x = event.screen.x - r.left + o.left, y = event.screen.y - r.top + o.top;
        if (event.kind == EventKind::MouseMove) {
            sink.OnMouseMove(target, x, y, event.mods);
            break;
        }
        if (event.kind == EventKind::MouseWheel) {
            sink.OnMouseWheel(target, event.notches, x, y, event.mods);
            break;
        }
        // One bit per button in enumeration order: Left 1, Right 2, Middle 4.
        unsigned bit = 1u << unsigned(event.button);
        if (event.down) {
            // Only the first button pressed takes the grab; a second one pressed meanwhile goes to
            // the same window. The grab stops counting once the last bit is cleared.
            if (!m_buttonsDown)
                m_grab = target;
            m_buttonsDown |= bit;
        } else {
            m_buttonsDown &= ~bit;
        }
        // Called after the button state is updated, so that a handler that polls again already
        // finds the new state.
        sink.OnMouseButton(target, event.button, event.down, x, y, event.mods);
        break;
    }
    case EventKind::Close: sink.OnCloseRequest(event.window); break;
    case EventKind::Geometry:
        // The record changes before the sink hears of it, so a handler that asks for the native
        // rectangle or state gets the new one. The rectangle is stored as given, without taking
        // off the outside strips.
        if (auto found = m_windows.find(event.window); found != m_windows.end()) {
            found->second.rect = event.rect;
            found->second.state = event.state;
        }
        sink.OnNativeGeometry(event.window, event.rect.left, event.rect.top, Width(event.rect), Height(event.rect),
                              event.state);
        break;
    case EventKind::Focus: sink.OnNativeFocus(event.window, event.down); break;
    }
}

std::unique_ptr<Backend> CreateHeadlessBackend(int screenWidth, int screenHeight)
{
    return std::make_unique<HeadlessBackend>(screenWidth, screenHeight);
}

// The cast fails when another backend is running. The test API cannot work then, so it aborts
// rather than answer null, and callers may use the reference unchecked.
HeadlessBackend& CurrentHeadlessBackend()
{
    auto* headless = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
    if (!headless) {
        std::fprintf(stderr, "headless: the test API needs the platform running on the headless backend\n");
        std::abort();
    }
    return *headless;
}

} // namespace platform
