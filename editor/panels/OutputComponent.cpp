#include "editor/panels/OutputComponent.h"

OutputComponent::OutputComponent (OutputParameters& parametersToUse)
    : parameters (parametersToUse)
{
    startPulling();
}

OutputComponent::~OutputComponent()
{
    stopPulling();
}

void OutputComponent::paintDividers (juce::Graphics& g)
{
    fillDivider (g, rightEdgeDivider());
}
