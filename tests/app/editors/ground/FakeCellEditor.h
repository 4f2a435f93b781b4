#pragma once

// An in-memory floating cell box: what the editing logic shows, types, selects and places in it.

#include "editors/ground/CellEditing.h"

#include <string>

class FakeEditor : public editors::GroundCellEditor {
public:
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SelectAll() override { allSelected = true; }
    void CaretToEnd() override { allSelected = false; }
    void Move(int l, int t, int w, int h) override { place = {l, t, w, h}; }
    void SetFocus() override { focused = true; }

    bool visible = false;
    std::string text;
    bool allSelected = false;
    bool focused = false;
    editors::CellPlace place;
};
