#include "app/AppearanceHelper.h"
#include "app/MainComponent.h"

#include <gtest/gtest.h>

TEST (MainComponent, PaintsItsBackgroundOffScreen)
{
    MainComponent main;
    main.setBounds (0, 0, 1200, 900);

    juce::Image image (juce::Image::ARGB, 1200, 900, true);
    {
        juce::Graphics g (image);
        main.paintEntireComponent (g, true);
    }
    EXPECT_EQ (image.getPixelAt (600, 450).getARGB(), ColoursVek::globalBackground);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), ColoursVek::globalBackground);
}

TEST (FontVek, EmbeddedFacesLoadWithTheirFamilyNames)
{
    auto title = FontVek::getTitleTypeface();
    auto text = FontVek::getTextTypeface();
    ASSERT_NE (title, nullptr);
    ASSERT_NE (text, nullptr);
    EXPECT_EQ (title->getName(), "Montserrat");
    EXPECT_EQ (text->getName(), "Montserrat");
    EXPECT_EQ (title->getStyle(), "SemiBold");
    EXPECT_EQ (text->getStyle(), "Regular");
}

TEST (FontVek, SharedFontsHaveTheirHeightsAndCopiesAreIndependent)
{
    auto title = FontVek::getTitleFont();
    EXPECT_FLOAT_EQ (title.getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (title.getExtraKerningFactor(), 0.15f);
    EXPECT_EQ (title.getTypefaceStyle(), "SemiBold");

    auto text = FontVek::getTextFont();
    EXPECT_FLOAT_EQ (text.getHeight(), 16.0f);
    EXPECT_FLOAT_EQ (text.getExtraKerningFactor(), 0.0f);

    auto bigger = text.withHeight (18.0f);
    EXPECT_FLOAT_EQ (bigger.getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (FontVek::getTextFont().getHeight(), 16.0f);
    EXPECT_GT (text.getStringWidthFloat ("OvraVek"), 0.0f);
}
