/*
 * Sets three of the quality options, reads them back and checks that a reset restores their
 * defaults.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

TEST(QualitySettingsTest, TheyKeepWhatIsSetUntilReset) {
    // The three values differ from the defaults 0, All and 1, so neither round of checks can pass
    // on untouched values.
    QualitySettings::SetAntiAliasing(8);
    QualitySettings::SetShadowQuality(ShadowQuality::Disable);
    QualitySettings::SetVSyncCount(2);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
    EXPECT_EQ(QualitySettings::GetShadowQuality(), ShadowQuality::Disable);
    EXPECT_EQ(QualitySettings::VSyncCount(), 2);
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
    EXPECT_EQ(QualitySettings::GetShadowQuality(), ShadowQuality::All);
    EXPECT_EQ(QualitySettings::VSyncCount(), 1);
}

}  // namespace
}  // namespace wf
