#pragma once

#include "Simulator.h"

#include <string>
#include <vector>

// The difficulty curve as a designer reads it: the pools and, below them, every platform in the
// order a player meets them (the first level, then the pools, then the bonus platforms), each
// with its clear rate as a bar and its mean balls as a dot.
namespace DifficultyChart {

// A standalone SVG document.
std::string Svg(const std::vector<PlatformSummary>& platforms, const std::vector<PoolSummary>& pools);
// A page with the chart (`svgHref`, relative to the page) and a table of the platforms whose
// columns sort on a click.
std::string Html(const std::vector<PlatformSummary>& platforms, const std::vector<PoolSummary>& pools,
                 const std::string& svgHref);
// Text made safe inside XML and HTML markup and attribute values.
std::string Escape(const std::string& text);

}  // namespace DifficultyChart
