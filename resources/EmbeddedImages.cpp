/*
 * Finds an embedded image or its file name by comparing the whole resource name against a fixed
 * table, whose index links the two name lists.
 */
#include "EmbeddedImages.h"

#include <cstring>

namespace EmbeddedImages
{
const char* const resourceNames[imageCount] = {
    "checkbox_png",    "control_png",     "decreasingConcaveDown_png", "downArrow_png",  "downDoubleArrow_png",
    "filter_png",      "increasingConcaveDown_png", "information_png", "keyboard_png",   "leftArrow_png",
    "power_png",       "quarternote_png", "rectangle_png",             "reset_png",      "rightArrow_png",
    "shape_png",       "upArrow_png"
};

// Keep the order of resourceNames. A list shorter than imageCount would still compile with null at
// its end, which strcmp in indexOf cannot take.
const char* const fileNames[imageCount] = {
    "checkbox.png",    "control.png",     "decreasingConcaveDown.png", "downArrow.png",  "downDoubleArrow.png",
    "filter.png",      "increasingConcaveDown.png", "information.png", "keyboard.png",   "leftArrow.png",
    "power.png",       "quarternote.png", "rectangle.png",             "reset.png",      "rightArrow.png",
    "shape.png",       "upArrow.png"
};

namespace
{
    // An exact, case-sensitive match: "power_png" gives 10, while "power.png", an unknown name or
    // null gives -1.
    int indexOf (const char* resourceName)
    {
        if (resourceName == nullptr)
            return -1;

        for (int i = 0; i < imageCount; ++i)
            if (std::strcmp (resourceNames[i], resourceName) == 0)
                return i;

        return -1;
    }
} // namespace

const char* getImageData (const char* resourceName, int& size)
{
    // Cleared first, so a failed lookup reports no bytes along with its nullptr.
    size = 0;
    const auto index = indexOf (resourceName);

    // The name is one of ours, so the generated hash lookup cannot mistake it for another.
    return index >= 0 ? getNamedResource (resourceNames[index], size) : nullptr;
}

const char* getImageFileName (const char* resourceName)
{
    const auto index = indexOf (resourceName);
    return index >= 0 ? fileNames[index] : nullptr;
}
} // namespace EmbeddedImages
