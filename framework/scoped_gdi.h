// Small owners of device contexts and GDI objects: each releases what it holds when it goes
// out of scope, on every return path, so a drawing function cannot leak a DC or a brush by
// returning early.
//
//   ScopedWindowDC dc(window);            // GetDC ... ReleaseDC
//   if (!dc) return 0;
//   ScopedSelect font(dc, someFont);      // SelectObject ... the old object back
//   ScopedMemoryDC memory(dc);            // CreateCompatibleDC ... DeleteDC
//   ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(colour));   // ... DeleteObject
//   return brush.Release();               // hands the object on instead of deleting it
//
// Owners are declared in the order they are taken, so they are given back in the reverse
// order (an object is deselected before its DC goes, and deleted after it is deselected).
// None of them can be copied.
#pragma once
#include <windows.h>

class ScopedWindowDC {
public:
    // The DC of window's client area (null: the screen's).
    explicit ScopedWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDC()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    ScopedWindowDC(const ScopedWindowDC &) = delete;
    ScopedWindowDC &operator=(const ScopedWindowDC &) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

class ScopedMemoryDC {
public:
    // A memory DC compatible with dc (null: with the screen).
    explicit ScopedMemoryDC(HDC dc) : dc_(CreateCompatibleDC(dc)) {}
    ~ScopedMemoryDC()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    ScopedMemoryDC(const ScopedMemoryDC &) = delete;
    ScopedMemoryDC &operator=(const ScopedMemoryDC &) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// Selects an object into a DC and puts the previous one back. A null DC or object selects
// nothing.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelect()
    {
        if (old_ && old_ != HGDI_ERROR)
            SelectObject(dc_, old_);
    }
    ScopedSelect(const ScopedSelect &) = delete;
    ScopedSelect &operator=(const ScopedSelect &) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Owns a pen, brush, font, bitmap or region and deletes it (DeleteObject).
template <typename T>
class ScopedGdiObject {
public:
    explicit ScopedGdiObject(T object = nullptr) : object_(object) {}
    ~ScopedGdiObject() { Reset(); }
    ScopedGdiObject(const ScopedGdiObject &) = delete;
    ScopedGdiObject &operator=(const ScopedGdiObject &) = delete;
    T Get() const { return object_; }
    operator T() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Deletes the object held and takes another.
    void Reset(T object = nullptr)
    {
        if (object_)
            DeleteObject(object_);
        object_ = object;
    }
    // Gives the object up without deleting it.
    T Release()
    {
        T object = object_;
        object_ = nullptr;
        return object;
    }

private:
    T object_;
};
