#pragma once

#include "editor/panels/FilterComponent.h"

// Filter 1, titled in its colour.
class Filter1Component final : public FilterComponent<1>
{
public:
    explicit Filter1Component (Filter1Parameters& parametersToUse) : FilterComponent (parametersToUse, filter1Colour) {}
};
