#include "editor/panels/InputComponent.h"

InputComponent::InputComponent (InputParameters& parametersToUse)
    : parameters (parametersToUse)
{
    startPulling();
}

InputComponent::~InputComponent()
{
    stopPulling();
}
