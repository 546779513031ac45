#pragma once

// The editor's icons, compiled in: for each image a byte array named by its resource name
// (power_png) and its size (power_pngSize). The generated header also declares JUCE's own
// getNamedResource, which matches names by hash alone; look images up with getImageData.
#include "EmbeddedImageData.h"

namespace EmbeddedImages
{
inline constexpr int imageCount = 17;

// Resource names ("power_png") and file names ("power.png"), index for index.
extern const char* const resourceNames[imageCount];
extern const char* const fileNames[imageCount];

// The image with exactly this resource name, or nullptr and a size of 0.
const char* getImageData (const char* resourceName, int& size);

// The file name of the image with exactly this resource name, or nullptr.
const char* getImageFileName (const char* resourceName);
} // namespace EmbeddedImages
