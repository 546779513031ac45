/*
 * Starts the panel's pulling once it is built, stops it on destruction, and paints the right-edge
 * divider.
 */
#include "editor/panels/Filter1Component.h"

Filter1Component::Filter1Component (Filter1Parameters& parametersToUse)
    : parameters (parametersToUse)
{
    startPulling();
}

Filter1Component::~Filter1Component()
{
    stopPulling();
}

void Filter1Component::paintDividers (juce::Graphics& g)
{
    fillDivider (g, rightEdgeDivider());
}
