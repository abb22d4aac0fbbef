/*
 * Checks the pure mapping from a desktop tray activation, together with whether the icon's menu
 * pops up by itself, to the ordered steps the icon raises. A left click gives Click and then a
 * left MouseUp. A double click gives DblClick and then a left MouseDown flagged as double. Middle
 * and right clicks give only a MouseDown of their button, plus PopupMenu after a right click when
 * the menu pops up. Unknown gives none.
 */
#include "alerts/TrayIconSteps.h"

#include <gtest/gtest.h>

namespace px {
namespace {

using Step = TrayIconStep;

// One table row; its name becomes the test's name, so it has to be unique and a valid identifier.
struct StepsCase {
    const char* name;
    TrayActivation activation;
    bool menuPopsUp;
    std::vector<TrayIconStep> steps;
};

class TrayIconStepsTest : public testing::TestWithParam<StepsCase> {};

TEST_P(TrayIconStepsTest, TurnsWhatTheDesktopReportsIntoTheIconsSteps) {
    // Whole vectors are compared, so the order, each step's button and its double flag all count.
    EXPECT_EQ(trayIconSteps(GetParam().activation, GetParam().menuPopsUp), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Activations, TrayIconStepsTest,
    testing::Values(StepsCase{"LeftClick",
                              TrayActivation::Trigger,
                              false,
                              {{Step::Click}, {Step::MouseUp, Qt::LeftButton}}},
                    StepsCase{"LeftClickWithMenu",
                              TrayActivation::Trigger,
                              true,
                              {{Step::Click}, {Step::MouseUp, Qt::LeftButton}}},
                    StepsCase{"DoubleClick",
                              TrayActivation::DoubleClick,
                              false,
                              {{Step::DblClick}, {Step::MouseDown, Qt::LeftButton, true}}},
                    StepsCase{"RightClickWithoutMenu",
                              TrayActivation::Context,
                              false,
                              {{Step::MouseDown, Qt::RightButton}}},
                    StepsCase{"RightClickWithMenu",
                              TrayActivation::Context,
                              true,
                              {{Step::MouseDown, Qt::RightButton}, {Step::PopupMenu}}},
                    StepsCase{"MiddleClick",
                              TrayActivation::MiddleClick,
                              false,
                              {{Step::MouseDown, Qt::MiddleButton}}},
                    StepsCase{"MiddleClickWithMenu",
                              TrayActivation::MiddleClick,
                              true,
                              {{Step::MouseDown, Qt::MiddleButton}}},
                    StepsCase{"Unknown", TrayActivation::Unknown, true, {}}),
    [](const testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace px
