#pragma once

#include "support/ui/FakePainting.h"
#include "support/ui/FakeTreeView.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui_dialogs/trees/NCheckTreeCtrl.h"
#include "ui_dialogs/trees/NTreeView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvtest {

// A tree control whose fake native view the test reaches, and which journals its clicks with
// the row selected at that moment.
template <class Base>
class ProbedTree : public Base {
public:
    using Base::Base;
    FakeTreeView& fake() { return dynamic_cast<FakeTreeView&>(this->tree()); }
    static TreeItem__* Item(const NTreeView::Node* node) {
        return reinterpret_cast<TreeItem__*>(const_cast<NTreeView::Node*>(node));
    }
    void onItemClicked(NTreeView::Node* node) override {
        const NTreeView::Node* selected = this->selectedItem();
        clicks.push_back(node->label + " with " + (selected ? selected->label : "none"));
    }

    std::vector<std::string> clicks;
};

using TestTree = ProbedTree<NTreeView>;
using TestCheckTree = ProbedTree<NCheckTreeCtrl>;

// The fake platform with its painting, and a window whose UI unit is 1.
class TreeViewFixture : public testing::Test {
protected:
    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
};

} // namespace kvtest
