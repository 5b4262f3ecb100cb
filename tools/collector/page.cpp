/*
 * Turns computed figures, the filter choices and the submitted form into one self-contained HTML
 * page, with its charts as inline SVG and its style sheet embedded. renderPage appends the page to
 * a single string from top to bottom, calling the three chart builders as it reaches their
 * sections. It does no counting of its own: rooms and achievements appear in the order they
 * arrive. Text that comes from events or the query string passes through escapeHtml before it
 * enters the markup. The day helpers convert between the form's YYYY-MM-DD dates and Unix seconds,
 * both in UTC.
 */
#include "page.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace collector {
namespace {

// The game's palette: ink on cream, green for solved, red for failed.
constexpr const char* kInk = "#2F2A44";
constexpr const char* kGreen = "#3DBE6C";
constexpr const char* kRed = "#EE4B43";
// Grey marks runs that left, gold outlines the 90th percentile and blue marks single solves. The
// charts and the colour keys in renderPage read the same constants, so a change here reaches both.
constexpr const char* kGrey = "#B9B4C2";
constexpr const char* kGold = "#E59A12";
constexpr const char* kBlue = "#3C8DF0";

// Rounds to the given number of decimals, so 33.333 with one digit gives 33.3. A C++ program
// starts in the "C" locale, which writes a decimal point; SVG coordinates need that point, and a
// locale with a decimal comma would break the charts.
std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// A dash stands for a share of nothing, which also avoids dividing by zero. One decimal otherwise:
// 1 of 3 gives 33.3%.
std::string percent(long n, long of) { return of ? fixed(100.0 * static_cast<double>(n) / static_cast<double>(of), 1) + "%" : "–"; }

// Marks the entry equal to the current filter as selected, so the form keeps its state after a
// reload. An empty value matches an unset filter. If the chosen value is not among the options,
// none is marked and the browser shows the first.
std::string option(const std::string& value, const std::string& chosen, const std::string& label) {
    return "<option value=\"" + escapeHtml(value) + "\"" + (value == chosen ? " selected" : "") + ">" +
           escapeHtml(label) + "</option>";
}

// The funnel: one row per room, a bar as long as the runs that reached it,
// split into solved, failed and left.
std::string funnelSvg(const Figures& f) {
    // Starting at 1 keeps the division for the scale below valid when no room was reached.
    long most = 1;
    for (const RoomFigures& r : f.rooms) most = std::max(most, r.reached);
    const int rowH = 22, labelW = 170, barW = 520, top = 8;
    const int h = top + rowH * static_cast<int>(f.rooms.size()) + 8;
    std::string s = "<svg class=\"chart\" id=\"funnel-chart\" viewBox=\"0 0 " + std::to_string(labelW + barW + 150) + " " +
                    std::to_string(h) + "\" role=\"img\" aria-label=\"Runs that reached each room\">";
    int y = top;
    for (const RoomFigures& r : f.rooms) {
        // The busiest room sets one scale for every row, so bar lengths compare between rooms.
        // With 260 as the highest count a run is 2 units wide: 100 solved, 20 failed and 10 left
        // draw 200, 40 and 20 units, and x moves from 170 to 430.
        const double unit = static_cast<double>(barW) / static_cast<double>(most);
        double x = labelW;
        s += "<text x=\"" + std::to_string(labelW - 8) + "\" y=\"" + std::to_string(y + 15) +
             "\" text-anchor=\"end\">" + escapeHtml(r.room) + "</text>";
        // The order here is the order of the segments from left to right, and matches the key
        // above the chart.
        for (const auto& [n, colour, what] : {std::tuple{r.solved, kGreen, "solved"}, std::tuple{r.failed, kRed, "failed"},
                                              std::tuple{r.left, kGrey, "left"}}) {
            if (n <= 0) continue;
            const double w = unit * static_cast<double>(n);
            s += "<rect x=\"" + fixed(x, 1) + "\" y=\"" + std::to_string(y + 3) + "\" width=\"" + fixed(w, 1) +
                 "\" height=\"" + std::to_string(rowH - 6) + "\" fill=\"" + colour + "\"><title>" + escapeHtml(r.room) +
                 ": " + std::to_string(n) + " " + what + "</title></rect>";
            // x keeps its full precision and is rounded only when printed, so rounding errors do
            // not add up along the bar.
            x += w;
        }
        // The count sits just past the last segment drawn, wherever that ended; the 150 units
        // added to the viewBox width leave room for it after the longest bar.
        s += "<text x=\"" + fixed(x + 6, 1) + "\" y=\"" + std::to_string(y + 15) + "\" class=\"num\">" +
             std::to_string(r.reached) + (r.failed ? " · " + std::to_string(r.failed) + " failed" : "") + "</text>";
        y += rowH;
    }
    return s + "</svg>";
}

// Time to solve: each solve a tick on the room's strip, the median a dark
// bar, the 90th percentile an open one. At most a few hundred ticks a room,
// picked evenly from the sorted times, so the page stays small.
std::string timesSvg(const Figures& f) {
    double longest = 1;
    for (const RoomFigures& r : f.rooms)
        if (!r.solveFrames.empty()) longest = std::max(longest, static_cast<double>(r.solveFrames.back()) / kFramesPerSecond);
    // A round end for the axis: 10, 20, 50, 100 ...
    double axis = 10;
    // The factors 2, 2.5, 2 repeat, which gives 20, 50, 100, 200, 500 and so on. A slowest solve
    // of 130 s stops at 200; one of exactly 50 s stays at 50.
    for (int k = 0; axis < longest; ++k) axis *= k % 3 == 1 ? 2.5 : 2;
    const int rowH = 18, labelW = 170, stripW = 560, top = 8;
    const int h = top + rowH * static_cast<int>(f.rooms.size()) + 30;
    std::string s = "<svg class=\"chart\" id=\"times-chart\" viewBox=\"0 0 " + std::to_string(labelW + stripW + 30) + " " +
                    std::to_string(h) + "\" role=\"img\" aria-label=\"Seconds to solve each room\">";
    // Maps seconds to an x position, 170 at zero and 730 at the end of the axis; with an axis of
    // 200, 50 s lands at 310. Larger values are held at the right edge.
    const auto at = [&](double seconds) { return labelW + static_cast<double>(stripW) * std::min(seconds, axis) / axis; };
    int y = top;
    for (const RoomFigures& r : f.rooms) {
        s += "<text x=\"" + std::to_string(labelW - 8) + "\" y=\"" + std::to_string(y + 13) +
             "\" text-anchor=\"end\">" + escapeHtml(r.room) + "</text>";
        s += "<line x1=\"" + std::to_string(labelW) + "\" x2=\"" + std::to_string(labelW + stripW) + "\" y1=\"" +
             std::to_string(y + 9) + "\" y2=\"" + std::to_string(y + 9) + "\" stroke=\"#E4E1EA\"/>";
        const std::size_t n = r.solveFrames.size(), kMaxTicks = 300;
        // Rounds n / 300 up, so the limit holds for any n: 300 solves use step 1 and draw 300
        // ticks, 301 use step 2 and draw 151, 900 use step 3 and draw 300.
        const std::size_t step = std::max<std::size_t>(1, (n + kMaxTicks - 1) / kMaxTicks);
        for (std::size_t i = 0; i < n; i += step)
            s += "<line x1=\"" + fixed(at(static_cast<double>(r.solveFrames[i]) / kFramesPerSecond), 1) + "\" x2=\"" +
                 fixed(at(static_cast<double>(r.solveFrames[i]) / kFramesPerSecond), 1) + "\" y1=\"" +
                 std::to_string(y + 4) + "\" y2=\"" + std::to_string(y + 14) + "\" stroke=\"" + kBlue +
                 "\" stroke-opacity=\"0.35\"/>";
        // Median and percentile are 0 for a room nobody solved; without this test such a room
        // would show both markers at 0 s.
        if (n) {
            const double m = r.medianFrames / kFramesPerSecond, p = r.p90Frames / kFramesPerSecond;
            // Moved left by half its width of 4, so that the marker is centred on its time.
            s += "<rect x=\"" + fixed(at(m) - 2, 1) + "\" y=\"" + std::to_string(y + 2) + "\" width=\"4\" height=\"14\" fill=\"" +
                 kInk + "\"><title>" + escapeHtml(r.room) + ": median " + fixed(m, 1) + " s</title></rect>";
            s += "<rect x=\"" + fixed(at(p) - 2, 1) + "\" y=\"" + std::to_string(y + 2) +
                 "\" width=\"4\" height=\"14\" fill=\"none\" stroke=\"" + kGold + "\" stroke-width=\"2\"><title>" +
                 escapeHtml(r.room) + ": 90% within " + fixed(p, 1) + " s</title></rect>";
        }
        y += rowH;
    }
    // Six labels in five equal steps. Each axis end divides evenly by five (10 gives steps of 2,
    // 50 steps of 10), so printing no decimals loses nothing. y now lies below the last room, in
    // the 30 units that h sets aside.
    for (int t = 0; t <= 5; ++t) {
        const double sec = axis * t / 5;
        s += "<text x=\"" + fixed(at(sec), 1) + "\" y=\"" + std::to_string(y + 18) + "\" text-anchor=\"middle\" class=\"num\">" +
             fixed(sec, 0) + " s</text>";
    }
    return s + "</svg>";
}

// Draws the first ten rooms of failingMost, keeping its order. The bar shows the share of visits
// that failed and not their number, so a full 400 units means that everyone who reached the room
// failed: 10 of 40 is 100 units wide, labelled "25.0% of 40".
std::string failingSvg(const Figures& f) {
    const auto rooms = f.failingMost();
    const std::size_t shown = std::min<std::size_t>(rooms.size(), 10);
    const int rowH = 22, labelW = 170, barW = 400;
    std::string s = "<svg class=\"chart\" id=\"failing-chart\" viewBox=\"0 0 " + std::to_string(labelW + barW + 140) + " " +
                    std::to_string(rowH * static_cast<int>(shown) + 12) + "\" role=\"img\" aria-label=\"Rooms that fail most\">";
    for (std::size_t i = 0; i < shown; ++i) {
        const RoomFigures& r = *rooms[i];
        // Relies on failingMost listing only rooms with a failure, since a room that was failed
        // was also reached and the divisor is then above zero.
        const double share = static_cast<double>(r.failed) / static_cast<double>(r.reached);
        const int y = 6 + rowH * static_cast<int>(i);
        s += "<text x=\"" + std::to_string(labelW - 8) + "\" y=\"" + std::to_string(y + 15) + "\" text-anchor=\"end\">" +
             escapeHtml(r.room) + "</text><rect x=\"" + std::to_string(labelW) + "\" y=\"" + std::to_string(y + 3) +
             "\" width=\"" + fixed(barW * share, 1) + "\" height=\"" + std::to_string(rowH - 6) + "\" fill=\"" + kRed +
             "\"/><text x=\"" + fixed(labelW + barW * share + 6, 1) + "\" y=\"" + std::to_string(y + 15) + "\" class=\"num\">" +
             percent(r.failed, r.reached) + " of " + std::to_string(r.reached) + "</text>";
    }
    return s + "</svg>";
}

// Goes into the style element as it stands. The palette is written out again here, so a colour
// changed in the constants above must be changed here too. The raw string ends at the first
// closing parenthesis followed by a double quote, so no rule may contain that pair.
constexpr const char* kStyle = R"(
body{margin:0;background:#FFF6E6;color:#2F2A44;font:15px/1.4 "Quicksand","DejaVu Sans",sans-serif}
header{background:#2F2A44;color:#FFFDF7;padding:14px 24px}
header h1{margin:0;font-size:22px}
header p{margin:2px 0 0;opacity:.8}
main{padding:16px 24px;max-width:1100px}
form{display:flex;flex-wrap:wrap;gap:12px;align-items:end;background:#FFFDF7;border:2px solid #2F2A44;border-radius:12px;padding:10px 14px}
label{display:flex;flex-direction:column;font-size:13px;font-weight:bold}
select,input,button{font:inherit;padding:3px 6px;border:2px solid #2F2A44;border-radius:8px;background:#fff}
button{background:#3DBE6C;color:#fff;font-weight:bold;cursor:pointer}
.tiles{display:flex;flex-wrap:wrap;gap:12px;margin:16px 0}
.tile{background:#FFFDF7;border:2px solid #2F2A44;border-radius:12px;padding:8px 16px;min-width:150px}
.tile b{display:block;font-size:26px}
section{background:#FFFDF7;border:2px solid #2F2A44;border-radius:12px;padding:8px 16px;margin:16px 0}
h2{font-size:18px;margin:6px 0 8px}
.chart{width:100%;height:auto;font-size:12px;fill:#2F2A44}
.num{fill:#6a6480}
.key span{display:inline-block;width:12px;height:12px;border-radius:3px;margin:0 4px 0 12px;vertical-align:-1px}
table{border-collapse:collapse;font-size:13px}
th,td{padding:2px 10px;text-align:right}
th:first-child,td:first-child{text-align:left}
tr:nth-child(even) td{background:#FFF6E6}
details{margin-top:8px}
.empty{padding:24px;text-align:center;font-size:17px}
)";

}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again: a<b&c
// becomes a&lt;b&amp;c. Both quote characters are replaced as well, because results are also
// placed inside quoted attributes. Other bytes, UTF-8 sequences included, pass through unchanged.
std::string escapeHtml(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Gives the first second of the day in UTC, so 1970-01-02 gives 86400, or nothing when the text is
// not a real date in exactly this form. readFilter turns an empty result into a 400 answer.
std::optional<std::int64_t> dayStart(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    // Checks every position but the two hyphens. With only digits left, the stoi calls below
    // cannot throw.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    y = std::stoi(std::string(t.substr(0, 4)));
    m = std::stoi(std::string(t.substr(5, 2)));
    d = std::stoi(std::string(t.substr(8, 2)));
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // Digits alone do not make a date: this turns away month 13, day 00 and 2023-02-29, while
    // 2024-02-29 passes.
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_seconds{std::chrono::sys_days{ymd}}.time_since_epoch().count();
}

// The reverse of dayStart for any second of the day: 86399 gives 1970-01-01 and 86400 gives
// 1970-01-02. floor rounds towards the past, so a time before 1970 also falls on its own day.
std::string dayText(std::int64_t seconds) {
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{seconds}});
    const std::chrono::year_month_day ymd{day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

std::string renderPage(const Figures& f, const Choices& c, const FilterForm& form) {
    std::string s = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                    "<title>Trick Rooms · where players fail</title><style>";
    s += kStyle;
    s += "</style></head><body><header><h1>Trick Rooms · where players fail</h1><p>" + std::to_string(c.events) +
         " events from " + std::to_string(c.sessions) + " sessions";
    // A first time of 0 is taken as no time to show, and the dates are left out.
    if (c.first) s += ", received " + dayText(c.first) + " to " + dayText(c.last);
    s += "</p></header><main>";

    // The form reloads / with the filters in the query string. The field names game, edition, from
    // and to must stay those that readFilter looks up; an empty value there sets no filter.
    s += "<form method=\"get\" action=\"/\"><label>Game version<select name=\"game\">" + option("", form.game, "all");
    for (const std::string& g : c.games) s += option(g, form.game, g);
    s += "</select></label><label>Edition<select name=\"edition\">" + option("", form.edition, "both");
    for (const std::string& e : c.editions) s += option(e, form.edition, e == "adfree" ? "ad-free" : e);
    s += "</select></label><label>From<input type=\"date\" name=\"from\" value=\"" + escapeHtml(form.from) +
         "\"></label><label>To<input type=\"date\" name=\"to\" value=\"" + escapeHtml(form.to) +
         "\"></label><button type=\"submit\">Show</button></form>";

    // The form is already written, so the filters can still be changed from an empty page. This
    // branch has to close main, body and html itself. Past it, runs is not zero.
    if (f.runs == 0) {
        s += "<section class=\"empty\" id=\"no-runs\">No runs yet for these filters. Point a build's "
             "<code>TR_ANALYTICS_URL</code> (or a simulator script's <code>analytics</code> line) at "
             "<code>/collect</code> here, and play.</section></main></body></html>";
        return s;
    }

    // Appends straight to s and escapes nothing, which suits the fixed texts and formatted numbers
    // passed below; text from events would need escapeHtml first.
    const auto tile = [&](const std::string& id, const std::string& value, const std::string& what) {
        s += "<div class=\"tile\" id=\"" + id + "\"><b>" + value + "</b>" + what + "</div>";
    };
    s += "<div class=\"tiles\">";
    tile("tile-runs", std::to_string(f.runs), "runs");
    tile("tile-secret", percent(f.runsWithSecret, f.runs), "of runs find the secret level");
    tile("tile-smart", percent(f.runsBeatingMrSmart, f.runs), "of runs beat Mr. Smart");
    tile("tile-ads", f.runs ? fixed(static_cast<double>(f.interstitials) / static_cast<double>(f.runs), 2) : "–",
         "interstitials a run");
    s += "</div>";

    // The std::string around the first colour is needed, since two C strings cannot be joined with
    // +; the later ones join onto the string this starts.
    s += "<section><h2>Funnel: runs that reached each room</h2><div class=\"key\"><span style=\"background:" +
         std::string(kGreen) + "\"></span>solved<span style=\"background:" + kRed + "\"></span>failed<span style=\"background:" +
         kGrey + "\"></span>left (home, or the game closed)</div>" + funnelSvg(f);
    s += "<details><summary>The funnel as a table</summary><table id=\"funnel\"><thead><tr><th>Room</th><th>Reached</th>"
         "<th>Solved</th><th>Failed</th><th>Left</th><th>Median s</th><th>90% s</th></tr></thead><tbody>";
    // Frames become seconds at 60 a second, so 450 shows as 7.5. A room without solves gets a
    // dash, because its stored 0 would read as an instant solve.
    for (const RoomFigures& r : f.rooms) {
        s += "<tr data-room=\"" + escapeHtml(r.room) + "\"><td>" + escapeHtml(r.room) + "</td><td>" +
             std::to_string(r.reached) + "</td><td>" + std::to_string(r.solved) + "</td><td>" + std::to_string(r.failed) +
             "</td><td>" + std::to_string(r.left) + "</td><td>" +
             (r.solveFrames.empty() ? "–" : fixed(r.medianFrames / kFramesPerSecond, 1)) + "</td><td>" +
             (r.solveFrames.empty() ? "–" : fixed(r.p90Frames / kFramesPerSecond, 1)) + "</td></tr>";
    }
    s += "</tbody></table></details></section>";

    s += "<section><h2>Seconds to solve, from first entering the room</h2><div class=\"key\"><span style=\"background:" +
         std::string(kBlue) + ";opacity:.5\"></span>a solve<span style=\"background:" + kInk +
         "\"></span>median<span style=\"border:2px solid " + kGold + ";box-sizing:border-box\"></span>90% within</div>" +
         timesSvg(f) + "</section>";

    s += "<section><h2>Rooms that fail most</h2>" + failingSvg(f) + "</section>";

    s += "<section><h2>Achievements earned</h2>";
    if (f.achievements.empty()) s += "<p>None yet.</p>";
    else {
        s += "<table id=\"achievements\"><thead><tr><th>Achievement</th><th>Unlocks</th><th>Sessions</th></tr></thead><tbody>";
        // Unlocks and sessions are separate counts, both printed as they arrive.
        for (const Achievement& a : f.achievements)
            s += "<tr><td>" + escapeHtml(a.name) + "</td><td>" + std::to_string(a.unlocks) + "</td><td>" +
                 std::to_string(a.sessions) + "</td></tr>";
        s += "</tbody></table>";
    }
    s += "</section></main></body></html>";
    return s;
}

}  // namespace collector
