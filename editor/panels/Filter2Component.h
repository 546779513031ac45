#pragma once

#include "editor/panels/FilterComponent.h"

// Filter 2, titled in its colour.
class Filter2Component final : public FilterComponent<2>
{
public:
    explicit Filter2Component (Filter2Parameters& parametersToUse) : FilterComponent (parametersToUse, filter2Colour) {}
};
