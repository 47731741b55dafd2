#pragma once
// GDI started and stopped around each test, and a memory context drawing
// into a colour bitmap of a given size whose pixels the test can read.

#include <cstddef> // before the platform headers, which use size_t

#include "core/subsystems.h"
#include "core/surface.h"
#include "gdi/surface_dc.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstdint>

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { platform::InitGdi(); }
    void TearDown() override { platform::ShutdownGdi(); }

    // A memory context with a white colour bitmap of w x h selected.
    HDC MakeCanvas(int w, int h, COLORREF fill = Rgb(255, 255, 255))
    {
        HDC screen = 0;
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        EXPECT_NE(bitmap, 0);
        SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        return dc;
    }

    // How many pixels of the rectangle differ from `color`.
    static int CountNot(HDC dc, RECT r, COLORREF color)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += GetPixel(dc, x, y) != color;
        return n;
    }
    static int CountNotSurface(const platform::Surface& s, RECT r, COLORREF color)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += platform::ColorFromPixel(s.At(x, y)) != color;
        return n;
    }
};

constexpr COLORREF White = Rgb(255, 255, 255);
constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF Red = Rgb(255, 0, 0);
constexpr COLORREF Blue = Rgb(0, 0, 255);
