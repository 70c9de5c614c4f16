/*
 * Renders simulated difficulty as text: an SVG with two stacked plots, and an HTML page that
 * refers to that SVG by link and adds tables. Both put platforms through PlayOrder, so bars and
 * table rows come in the same sequence. Svg settles one balls scale and one plot width first, then
 * for each plot draws the axes, the bars and labels, and last the line of mean balls, because
 * later SVG elements paint over earlier ones. The functions append to a string or return one and
 * write no files.
 */
#include "DifficultyChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace DifficultyChart {
namespace {

constexpr double Margin = 56.0;  // px left and right of the plots, room for the axes' labels
constexpr double PlotHeight = 220.0;
constexpr double PoolBand = 48.0;  // px per pool in the upper plot
constexpr double PlatformBand = 16.0;
constexpr double LabelRoom = 150.0;  // px under the lower plot for the platforms' names

// One colour per pool, the first level's first; bonus platforms take the last.
constexpr std::array<const char*, 8> Palette{"#4e79a7", "#f28e2b", "#59a14f", "#e15759",
                                             "#76b7b2", "#edc948", "#b07aa1", "#9c755f"};
constexpr const char* BonusColour = "#bab0ac";
constexpr const char* BallsColour = "#222222";

// The first level is pool -1, so the shift by one gives it entry 0 and pool 0 entry 1. The palette
// wraps after eight entries: pool 7 gives 8 % 8 = 0 and shares the first level's colour.
const char* PoolColour(int pool) {
    return Palette[static_cast<std::size_t>(pool + 1) % Palette.size()];
}

std::string PoolName(int pool) {
    return pool < 0 ? std::string("first level") : fmt::format("pool {0}", pool);
}

// A negative last marks a range without an upper end, written as the first level followed by a
// plus sign.
std::string Bounds(float first, float last) {
    return last < 0.0f ? fmt::format("levels {0}+", first) : fmt::format("levels {0}-{1}", first, last);
}

// The order a player meets the platforms in: the first level, the pools in order, then bonus;
// the input's order within each.
std::vector<const PlatformSummary*> PlayOrder(const std::vector<PlatformSummary>& platforms) {
    // The pointers refer to the caller's vector, which must outlive the result and must not be
    // resized meanwhile.
    std::vector<const PlatformSummary*> ordered;
    for (const PlatformSummary& s : platforms)
        ordered.push_back(&s);
    std::stable_sort(ordered.begin(), ordered.end(), [](const PlatformSummary* a, const PlatformSummary* b) {
        if (a->bonus != b->bonus)
            return !a->bonus;
        // Two bonus platforms compare equal whatever their pool, so the stable sort leaves them in
        // input order.
        return !a->bonus && a->pool < b->pool;
    });
    return ordered;
}

// A plot area with its frame, the clear-rate axis on the left (0..100 %) and the balls axis on
// the right (0..maxBalls).
void Axes(std::string& out, double x, double y, double width, double maxBalls, const std::string& title) {
    out += fmt::format("<text x=\"{0}\" y=\"{1}\" class=\"title\">{2}</text>\n", x, y - 12.0, Escape(title));
    out += fmt::format("<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{3}\" class=\"frame\"/>\n", x, y,
                       width, PlotHeight);
    for (int tick = 0; tick <= 4; ++tick) {
        // SVG y grows downwards, so the ticks are counted up from the bottom edge. Tick 1 lies at
        // y + 220 - 55 = y + 165 and is labelled 25%.
        const double ty = y + PlotHeight - PlotHeight * tick / 4.0;
        out += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" class=\"grid\"/>\n", x, ty,
                           x + width);
        out += fmt::format("<text x=\"{0}\" y=\"{1}\" class=\"axis\" text-anchor=\"end\">{2}%</text>\n",
                           x - 6.0, ty + 4.0, tick * 25);
        // Both axes share the grid lines, so this label is the same fraction of maxBalls: with
        // maxBalls 6, tick 1 reads 1.5 and tick 3 reads 4.5.
        out += fmt::format("<text x=\"{0}\" y=\"{1}\" class=\"axis\">{2:.1f}</text>\n", x + width + 6.0,
                           ty + 4.0, maxBalls * tick / 4.0);
    }
    // The rotation is about the text's own anchor point, so the label turns in place instead of
    // swinging round the document's origin.
    out += fmt::format(
        "<text x=\"{0}\" y=\"{1}\" class=\"axis\" transform=\"rotate(-90 {0} {1})\" "
        "text-anchor=\"middle\">clear rate</text>\n",
        x - 40.0, y + PlotHeight / 2.0);
    out += fmt::format(
        "<text x=\"{0}\" y=\"{1}\" class=\"axis\" transform=\"rotate(90 {0} {1})\" "
        "text-anchor=\"middle\">mean balls</text>\n",
        x + width + 40.0, y + PlotHeight / 2.0);
}

// The line and dots of the mean balls over `points` (x, balls).
void BallsLine(std::string& out, const std::vector<std::pair<double, double>>& points, double y,
               double maxBalls) {
    // With no points there would be a path element without data, so nothing is drawn.
    if (points.empty())
        return;
    // The first point gets M (move to) and the later ones L (line to). With y 48 and maxBalls 4, a
    // mean of 2 balls lands at 48 + 220 - 110 = 158. maxBalls must be above zero, which Svg
    // ensures.
    std::string path;
    for (const auto& [px, balls] : points)
        path += fmt::format("{0}{1:.1f},{2:.1f}", path.empty() ? "M" : " L", px,
                            y + PlotHeight - PlotHeight * balls / maxBalls);
    out += fmt::format("<path d=\"{0}\" class=\"balls\"/>\n", path);
    // The dots come after the path so that they lie on top of the line.
    for (const auto& [px, balls] : points)
        out += fmt::format("<circle cx=\"{0:.1f}\" cy=\"{1:.1f}\" r=\"3\" fill=\"{2}\"/>\n", px,
                           y + PlotHeight - PlotHeight * balls / maxBalls, BallsColour);
}

}  // namespace

// Works in one pass over the input, so the ampersand of an inserted entity is not escaped a second
// time. Other bytes are copied as they are, which keeps multi-byte UTF-8 characters whole. Call it
// once per text: escaping twice would show the entities themselves.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Svg(const std::vector<PlatformSummary>& platforms, const std::vector<PoolSummary>& pools) {
    const std::vector<const PlatformSummary*> ordered = PlayOrder(platforms);
    // Starting at 1 keeps the divisor in BallsLine above zero when both lists are empty or all
    // their means are 0.
    double maxBalls = 1.0;
    for (const PlatformSummary* s : ordered)
        maxBalls = std::max(maxBalls, s->meanBalls);
    for (const PoolSummary& p : pools)
        maxBalls = std::max(maxBalls, p.meanBalls);
    // Rounding up gives the axis a whole number at the top and keeps the highest dot inside the
    // plot: a largest mean of 2.3 gives a scale of 3. Both plots use this scale, so their dots can
    // be compared.
    maxBalls = std::ceil(maxBalls);

    const double poolsWidth = std::max(1.0, static_cast<double>(pools.size())) * PoolBand;
    const double platformsWidth = std::max(1.0, static_cast<double>(ordered.size())) * PlatformBand;
    // The wider plot sets the width, with at least 640 px for the plots. Ten pools and 30
    // platforms both need 480, so the document is 640 + 112 = 752 wide; 50 platforms need 800 and
    // make it 912.
    const double width = std::max({640.0, poolsWidth, platformsWidth}) + 2.0 * Margin;
    const double plotWidth = width - 2.0 * Margin;
    const double poolsTop = 48.0;
    // The 110 px gap holds the pool names, their level ranges and the next plot's title. The lower
    // plot starts at 48 + 220 + 110 = 378, and the document is 378 + 220 + 150 = 748 high.
    const double platformsTop = poolsTop + PlotHeight + 110.0;
    const double height = platformsTop + PlotHeight + LabelRoom;

    std::string out;
    out += fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n",
        width, height);
    out +=
        "<style>text{font-family:sans-serif;font-size:11px;fill:#333}.title{font-size:14px;font-weight:bold}"
        ".axis{fill:#666}.frame{fill:none;stroke:#999}.grid{stroke:#e4e4e4}"
        ".balls{fill:none;stroke:#222;stroke-width:1.5}</style>\n";
    // The background must come before everything else, or it would cover what is already drawn.
    out += fmt::format("<rect width=\"{0}\" height=\"{1}\" fill=\"#ffffff\"/>\n", width, height);
    out += fmt::format(
        "<text x=\"{0}\" y=\"20\" class=\"axis\">bars: clear rate (left axis); dots: mean balls used "
        "(right axis)</text>\n",
        Margin);

    // Per pool.
    Axes(out, Margin, poolsTop, plotWidth, maxBalls, "Pools, as the levels go");
    // The step stretches the bands over the whole plot: four pools in 640 px get 160 each, not the
    // minimum of 48. An empty list gets 0 in place of a division by zero, and the loop below then
    // does not run.
    const double poolStep = pools.empty() ? 0.0 : plotWidth / static_cast<double>(pools.size());
    std::vector<std::pair<double, double>> poolBalls;
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const PoolSummary& p = pools[i];
        const double x = Margin + poolStep * static_cast<double>(i);
        // Only the bar is clamped to the plot; the tooltip below prints the rate as it was given.
        const double barHeight = PlotHeight * std::clamp(p.clearRate, 0.0, 1.0);
        // The bar fills 70% of its band with 15% free on each side. A rect extends downwards from
        // its y, so y is the plot's bottom less the bar's height. The nested title element is what
        // a viewer shows as the tooltip.
        out += fmt::format(
            "<rect x=\"{0:.1f}\" y=\"{1:.1f}\" width=\"{2:.1f}\" height=\"{3:.1f}\" fill=\"{4}\">"
            "<title>{5} ({6}): clear {7:.1f}%, balls {8:.2f}</title></rect>\n",
            x + poolStep * 0.15, poolsTop + PlotHeight - barHeight, poolStep * 0.7, barHeight,
            PoolColour(p.index), Escape(PoolName(p.index)), Bounds(p.first, p.last), 100.0 * p.clearRate,
            p.meanBalls);
        out += fmt::format("<text x=\"{0:.1f}\" y=\"{1:.1f}\" text-anchor=\"middle\">{2}</text>\n",
                           x + poolStep / 2.0, poolsTop + PlotHeight + 16.0, Escape(PoolName(p.index)));
        // The first level has no range of levels to show, so it gets its name alone.
        if (p.index >= 0)
            out += fmt::format(
                "<text x=\"{0:.1f}\" y=\"{1:.1f}\" text-anchor=\"middle\" class=\"axis\">{2}</text>\n",
                x + poolStep / 2.0, poolsTop + PlotHeight + 30.0, Bounds(p.first, p.last));
        // The dot sits at the middle of the band, over the centre of the bar and its label.
        poolBalls.emplace_back(x + poolStep / 2.0, p.meanBalls);
    }
    BallsLine(out, poolBalls, poolsTop, maxBalls);

    // Per platform, in play order.
    Axes(out, Margin, platformsTop, plotWidth, maxBalls, "Platforms, in the order a player meets them");
    // Works like poolStep, with one band per platform in play order.
    const double step = ordered.empty() ? 0.0 : plotWidth / static_cast<double>(ordered.size());
    std::vector<std::pair<double, double>> platformBalls;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const PlatformSummary& s = *ordered[i];
        const double x = Margin + step * static_cast<double>(i);
        const double barHeight = PlotHeight * std::clamp(s.clearRate, 0.0, 1.0);
        // Bonus is tested first, so the pool number of a bonus platform has no effect on its
        // colour.
        const char* colour = s.bonus ? BonusColour : PoolColour(s.pool);
        // A line where the next pool starts.
        if (i > 0 && (ordered[i - 1]->pool != s.pool || ordered[i - 1]->bonus != s.bonus))
            out += fmt::format(
                "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#999\" "
                "stroke-dasharray=\"3,3\"/>\n",
                x, platformsTop, platformsTop + PlotHeight);
        out += fmt::format(
            "<rect x=\"{0:.1f}\" y=\"{1:.1f}\" width=\"{2:.1f}\" height=\"{3:.1f}\" fill=\"{4}\">"
            "<title>{5} ({6}): clear {7:.1f}%, balls {8:.2f}, strike {9:.1f}%</title></rect>\n",
            x + step * 0.1, platformsTop + PlotHeight - barHeight, step * 0.8, barHeight, colour,
            Escape(s.name), s.bonus ? std::string("bonus") : PoolName(s.pool), 100.0 * s.clearRate,
            s.meanBalls, 100.0 * s.strikeRate);
        // The text is anchored by its end and turned by -60 degrees about that same point, so each
        // name runs down and to the left from just under its bar. The names take up the LabelRoom
        // below the plot, and a very long one can run past it.
        const double lx = x + step / 2.0 + 4.0;
        const double ly = platformsTop + PlotHeight + 8.0;
        out += fmt::format(
            "<text x=\"{0:.1f}\" y=\"{1:.1f}\" text-anchor=\"end\" transform=\"rotate(-60 {0:.1f} "
            "{1:.1f})\">{2}"
            "</text>\n",
            lx, ly, Escape(s.name));
        platformBalls.emplace_back(x + step / 2.0, s.meanBalls);
    }
    BallsLine(out, platformBalls, platformsTop, maxBalls);
    out += "</svg>\n";
    return out;
}

// Builds the whole page as one string with its style and script inline; the chart is the one thing
// it refers to. The caller has to put the SVG where svgHref points, since nothing here creates it.
std::string Html(const std::vector<PlatformSummary>& platforms, const std::vector<PoolSummary>& pools,
                 const std::string& svgHref) {
    std::string out;
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Varnel: simulated difficulty</title>\n<style>\n"
        "body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
        "th,td{padding:3px 10px;border-bottom:1px solid #ddd;text-align:right}"
        "th{cursor:pointer;background:#f4f4f4;user-select:none}td:first-child,th:first-child{text-align:left}"
        "th.up::after{content:\" \\25B2\"}th.down::after{content:\" \\25BC\"}\n"
        "</style>\n</head>\n<body>\n<h1>Simulated difficulty</h1>\n";
    out +=
        fmt::format("<p><img src=\"{0}\" alt=\"clear rate and mean balls per pool and per platform\"></p>\n",
                    Escape(svgHref));
    // Without pools the heading and the table are both left out, while the platform table is
    // written even when it has no rows.
    if (!pools.empty()) {
        out +=
            "<h2>Pools</h2>\n<table>\n<tr><th>pool</th><th>levels</th><th>clear %</th><th>balls</th></tr>\n";
        for (const PoolSummary& p : pools)
            out += fmt::format("<tr><td>{0}</td><td>{1}</td><td>{2:.1f}</td><td>{3:.2f}</td></tr>\n",
                               Escape(PoolName(p.index)),
                               p.index < 0 ? std::string("0") : Bounds(p.first, p.last), 100.0 * p.clearRate,
                               p.meanBalls);
        out += "</table>\n";
    }
    // The script finds the table by this id. The heading row sits in thead so that sorting, which
    // moves the rows of the first tbody, leaves it in place.
    out +=
        "<h2>Platforms</h2>\n<p>Click a column to sort by it, again to reverse.</p>\n<table "
        "id=\"platforms\">\n"
        "<thead><tr><th>platform</th><th>order</th><th>pool</th><th>runs</th><th>clear %</th><th>strike "
        "%</th>"
        "<th>balls</th><th>steps/shot</th><th>score</th></tr></thead>\n<tbody>\n";
    const std::vector<const PlatformSummary*> ordered = PlayOrder(platforms);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const PlatformSummary& s = *ordered[i];
        // The order column holds the play position from 1, so a click on it brings back the
        // initial order. Percentages are written without a sign and pools as bare numbers, because
        // the script sorts a cell as a number only if its whole text converts to one.
        out += fmt::format(
            "<tr><td>{0}</td><td>{1}</td><td>{2}</td><td>{3}</td><td>{4:.1f}</td><td>{5:.1f}</"
            "td><td>{6:.2f}</td>"
            "<td>{7:.1f}</td><td>{8:.1f}</td></tr>\n",
            Escape(s.name), i + 1, s.bonus ? std::string("bonus") : std::to_string(s.pool), s.runs,
            100.0 * s.clearRate, 100.0 * s.strikeRate, s.meanBalls, s.meanStepsPerShot, s.meanScore);
    }
    // The heading's class holds the sort state: a first click sets up (ascending), a second finds
    // up and switches to down, and a click on another column clears both. In ascending order
    // numbers come before text, so bonus follows the numbered pools. Appending a row that is
    // already in the table moves it, so no rows are duplicated.
    out +=
        "</tbody>\n</table>\n<script>\n"
        "const table = document.getElementById('platforms');\n"
        "table.querySelectorAll('th').forEach((th, column) => th.addEventListener('click', () => {\n"
        "  const up = !th.classList.contains('up');\n"
        "  table.querySelectorAll('th').forEach(h => h.classList.remove('up', 'down'));\n"
        "  th.classList.add(up ? 'up' : 'down');\n"
        "  const body = table.tBodies[0];\n"
        "  const rows = Array.from(body.rows);\n"
        "  const key = r => { const t = r.cells[column].textContent; const n = Number(t);\n"
        "    return t !== '' && !Number.isNaN(n) ? n : t; };\n"
        "  rows.sort((a, b) => { const x = key(a), y = key(b);\n"
        "    const c = typeof x === typeof y ? (x < y ? -1 : x > y ? 1 : 0) : (typeof x === 'number' ? -1 : "
        "1);\n"
        "    return up ? c : -c; });\n"
        "  rows.forEach(r => body.appendChild(r));\n"
        "}));\n</script>\n</body>\n</html>\n";
    return out;
}

}  // namespace DifficultyChart
