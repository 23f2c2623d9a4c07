// The fund company's emblem, drawn here so that the sample holds no picture file.
#pragma once

#include "platform/core/bytes.h"

namespace vantrel {

inline constexpr int kEmblemSize = 44;

/// A PNG of kEmblemSize pixels square: a white spruce on a dark blue disc, the rest transparent.
TBytes EmblemPng();

}  // namespace vantrel
