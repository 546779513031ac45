/*
 * Builds the processor outside any host and pins its parameter count at 78, so adding or removing
 * one fails here.
 */
#include <gtest/gtest.h>
#include "core/PluginProcessor.h"
TEST (Smoke, Constructs) { QuillandromeAudioProcessor p; EXPECT_EQ (p.getParameters().size(), 78); }
