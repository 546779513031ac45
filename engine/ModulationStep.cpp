#include "core/PluginProcessor.h"

void QuillandromeAudioProcessor::prepareModulationBlock() {}

void QuillandromeAudioProcessor::runModulationStep (float) {}
