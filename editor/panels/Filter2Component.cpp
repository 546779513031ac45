/*
 * Starts pulling at the end of construction, stops it on destruction, and fills the divider at the
 * right edge.
 */
#include "editor/panels/Filter2Component.h"

Filter2Component::Filter2Component (Filter2Parameters& parametersToUse)
    : parameters (parametersToUse)
{
    startPulling();
}

Filter2Component::~Filter2Component()
{
    stopPulling();
}

void Filter2Component::paintDividers (juce::Graphics& g)
{
    fillDivider (g, rightEdgeDivider());
}
