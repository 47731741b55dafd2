#pragma once
// The life of a system control's state object (a ListBox, an Edit), the same
// for every control that keeps one. The object is made at WM_CREATE, where
// the style is read after a superclass has had its say in WM_NCCREATE, and
// put in the private slot of the window's record. Each message holds it while
// its handler runs. At WM_NCDESTROY it leaves the slot and is marked
// destroyed, and it is freed when the outermost message that holds it has
// returned: a handler may destroy the window under itself (a parent's answer
// to a notification, say), so it checks Destroyed() after every call out and
// does nothing more but return.
//
// A control derives from ControlLifetime<Itself> and offers
//   static bool Create(HWND, const CREATESTRUCT*);   // Attach() a new object
//   LRESULT Dispatch(UINT, WPARAM, LPARAM);          // Detach() at WM_NCDESTROY
// and registers ControlLifetime<Itself>::WndProc as its window procedure.

#include "controls/window_object.h"
#include "platform/user.h"

#include <memory>

namespace platform::controls {

template <typename T>
class ControlLifetime {
public:
    // Keeps the object alive while a handler runs.
    class Hold {
    public:
        explicit Hold(T* object) : m_object(object) { ++Life().m_holds; }
        ~Hold()
        {
            if (--Life().m_holds == 0 && Life().m_destroyed)
                delete m_object;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ControlLifetime& Life() { return *m_object; }
        T* m_object;
    };

    // Messages before WM_CREATE, and after a failed one, go to the default
    // procedure: there is no object to hand them to.
    static LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        T* object = WindowObject<T>(hwnd);
        if (!object) {
            if (msg == WM_CREATE)
                return T::Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
            return DefWindowProc(hwnd, msg, wParam, lParam);
        }
        Hold hold(object);
        return object->Dispatch(msg, wParam, lParam);
    }

    static T* FromWindow(HWND hwnd) { return WindowObject<T>(hwnd); }

    bool Destroyed() const { return m_destroyed; }

protected:
    ControlLifetime() = default;
    ~ControlLifetime() = default;

    // Puts a new object in the window's slot; nullptr (and the object freed)
    // when the window is going or holds another control's object.
    static T* Attach(HWND hwnd, std::unique_ptr<T> object)
    {
        if (!SetWindowObject(hwnd, object.get()))
            return nullptr;
        return object.release();
    }

    // At WM_NCDESTROY: the window lets go of the object, which is freed once
    // no message holds it any more.
    void Detach(HWND hwnd)
    {
        ClearWindowObject<T>(hwnd);
        m_destroyed = true;
    }

private:
    int m_holds = 0;
    bool m_destroyed = false;
};

} // namespace platform::controls
