// A control-table row written as a chain: ControlRowBuilder(n, kind, text, x, y, w, h) and
// then one call per field that differs from the framework's default, for example
//   ControlRowBuilder(0, CK_SLIDER, "Sharpen", 406, 70, 90, 7).Range(0, 2000).Both(150).Gamma(200)
// Each call returns the row with one more field set; the result is a plain ControlRow.
#pragma once
#include "framework/control_table.h"

struct ControlRowBuilder : ControlRow {
    constexpr ControlRowBuilder(int n, int kind, const char *text, int x, int y, int w, int h) : ControlRow{n, kind}
    {
        this->text = text;
        place = ControlPlace{x, y, w, h};
    }
    constexpr ControlRowBuilder Sheet(ControlSheet s) const
    {
        ControlRowBuilder r = *this;
        r.sheet = s;
        r.flags |= CTF_HOME_SHEET;
        return r;
    }
    // the value BuildControls sets, which is also the control's default
    constexpr ControlRowBuilder Both(int v) const
    {
        ControlRowBuilder r = *this;
        r.value = r.defaultValue = v;
        return r;
    }
    // a default without a value (the value stays the kind's or is set at start-up)
    constexpr ControlRowBuilder Default(int v) const
    {
        ControlRowBuilder r = *this;
        r.defaultValue = v;
        return r;
    }
    // a value without a default
    constexpr ControlRowBuilder Value(int v) const
    {
        ControlRowBuilder r = *this;
        r.value = v;
        return r;
    }
    constexpr ControlRowBuilder Range(int min, int max) const
    {
        ControlRowBuilder r = *this;
        r.range = ControlRange{min, max};
        return r;
    }
    constexpr ControlRowBuilder Gamma(int g) const
    {
        ControlRowBuilder r = *this;
        r.gamma = g;
        return r;
    }
    constexpr ControlRowBuilder Divisor(int d) const
    {
        ControlRowBuilder r = *this;
        r.divisor = d;
        return r;
    }
    constexpr ControlRowBuilder PageStep(int page) const
    {
        ControlRowBuilder r = *this;
        r.steps.page = page;
        return r;
    }
    constexpr ControlRowBuilder Box(int w) const
    {
        ControlRowBuilder r = *this;
        r.valueBox = ControlBoxSize{w, 9};
        return r;
    }
    constexpr ControlRowBuilder Flags(int f) const
    {
        ControlRowBuilder r = *this;
        r.flags |= f;
        return r;
    }
    constexpr ControlRowBuilder Hidden() const { return Flags(CTF_HIDDEN); }
    constexpr ControlRowBuilder Update() const { return Flags(CTF_UPDATE); }
    constexpr ControlRowBuilder NoAction() const { return Flags(CTF_NO_ACTION); }
    constexpr ControlRowBuilder NoHover() const { return Flags(CTF_NO_HOVER); }
    constexpr ControlRowBuilder Anchors(int a) const
    {
        ControlRowBuilder r = *this;
        r.anchors = a;
        return r;
    }
    constexpr ControlRowBuilder Style(int s) const
    {
        ControlRowBuilder r = *this;
        r.style |= s;
        return r;
    }
    constexpr ControlRowBuilder Back(int colour) const
    {
        ControlRowBuilder r = *this;
        r.backColor = colour;
        return r;
    }
    constexpr ControlRowBuilder TextColour(int colour) const
    {
        ControlRowBuilder r = *this;
        r.textColor = colour;
        return r;
    }
    constexpr ControlRowBuilder ExStyle(int s) const
    {
        ControlRowBuilder r = *this;
        r.exStyle |= s;
        return r;
    }
    constexpr ControlRowBuilder Image(const char *bitmap) const
    {
        ControlRowBuilder r = *this;
        r.image = bitmap;
        return r;
    }
};
