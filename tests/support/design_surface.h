#pragma once

#include "core/form.h"
#include "designer/selection.h"
#include "designer/design_history.h"
#include "designer/design_mode.h"
#include "designer/direct_manipulation.h"
#include "designer/property_grid.h"
#include "designer/property_sheet.h"
#include "fake_platform.h"
#include "launcher/launch_window_template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bd::test {

// The control window as direct manipulation sees it, answering from its fields; choosing is
// recorded and then done as without a control window.
struct FakeDesignHost : DesignHost
{
    explicit FakeDesignHost(DesignContext &context) : context(context) {}
    void chooseControl(const std::string &name) override
    {
        chosen.push_back(name);
        if (Control *c = context.surface.control(name))
            context.chooseHere(*c);
    }
    bool chooserEnabled() const override { return chooserOn; }
    bool preferencesEnabled() const override { return preferencesOn; }
    void openMultiTool(const std::string &selectionList) override
    {
        if (multiTool)
            multiTool(selectionList);
    }

    DesignContext &context;
    std::vector<std::string> chosen;
    bool chooserOn = true;
    bool preferencesOn = true;
    std::function<void(const std::string &)> multiTool;
};

// The template's launch window as a design surface in Design Mode, with the control window's
// selection, grid and history beside it.
class DesignSurfaceTest : public testing::Test
{
protected:
    DesignSurfaceTest()
    {
        buildLaunchWindow(form, platform);
        grid.prepare();
        selectDesignMode();
    }

    void selectDesignMode() { modes.selectDesignMode(form, role); }
    void selectPreviewMode() { modes.selectPreviewMode(form, role); }

    Control &c(const char *name) { return *form.control(name); }
    double at(const char *name, const char *property) { return c(name).number(property); }
    void choose(const char *name) { tools.context().choose(c(name)); }
    const std::string &row(const char *property) const
    {
        return grid.valueBoxText(PropertySheet::indexOf(property));
    }

    FakePlatform platform;
    Form form;
    DesignerRole role;
    DesignModeSwitch modes;
    Selection selection;
    PropertyGrid grid{form, platform, selection};
    DesignHistory history{form, role.zorderList};
    DirectManipulation tools{form, role, selection, grid, &history};
};

} // namespace bd::test
