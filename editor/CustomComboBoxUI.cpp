/*
 * Paints the combo boxes' pop-up menus and picks the font of the closed box. JUCE calls these
 * methods while drawing; the background comes first, then each item in its own rectangle. An item
 * is laid out by cutting strips off one shrinking rectangle, icon column on the left and arrow on
 * the right, so the order of the cuts decides where the text lands.
 */
#include "editor/CustomComboBoxUI.h"

CustomComboBoxUI::~CustomComboBoxUI() = default;

void CustomComboBoxUI::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (menuBackgroundColour));
    // The border is drawn after the fill, which would otherwise cover it.
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.6f));
    g.drawRect (0, 0, width, height, 1);
}

void CustomComboBoxUI::drawPopupMenuItem (juce::Graphics& g,
                                          const juce::Rectangle<int>& area,
                                          bool isSeparator,
                                          bool isActive,
                                          bool isHighlighted,
                                          bool isTicked,
                                          bool hasSubMenu,
                                          const juce::String& text,
                                          const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon,
                                          const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // A one-pixel line at mid-height: an area 9 high loses 4 rows at the top, the next row is
        // filled and 4 remain below.
        auto r = area.reduced (5, 0);
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    const auto itemTextColour = textColour != nullptr ? *textColour : juce::Colour (menuTextColour);
    auto r = area.reduced (1);

    // A highlighted item takes the highlight text colour even when it carries its own. An inactive
    // one is never highlighted; it keeps its colour at half opacity. The colour set here also
    // serves the tick, arrow, text and shortcut below.
    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colour (menuHighlightColour));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (itemTextColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // Integer division narrows the side margin in small menus: 60 pixels wide gives 3, and from
    // 100 on it is 5.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // Caps the font so that it fits the row: an area 20 high leaves 18, so at most about 13.8.
    const auto maxItemFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxItemFontHeight)
        font.setHeight (maxItemFontHeight);

    g.setFont (font);

    // The column is cut off even without an icon or tick, so plain and ticked items start their
    // text at the same place.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxItemFontHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (maxItemFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5, 0), true));
    }

    if (hasSubMenu)
    {
        // Sized from the menu font before any shrinking. The strip is cut off before the text is
        // drawn, so the text cannot run under the arrow.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowHeight).getX();
        const auto centreY = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, centreY - arrowHeight * 0.5f);
        arrow.lineTo (x + arrowHeight * 0.6f, centreY);
        arrow.lineTo (x, centreY + arrowHeight * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

juce::Font CustomComboBoxUI::getComboBoxFont (juce::ComboBox& box)
{
    // 85% of the box's height up to the cap: a box 10 high gets 8.5, and from 15 on it is 12.
    return withDefaultMetrics (juce::FontOptions (juce::jmin (0.85f * (float) box.getHeight(), maxFontHeight)));
}
