// Prints what the accessibility lane compares the screen reader's words
// with, from the window data itself, as one JSON object: the reference
// list, the chart's bars, the dialog's frame caption, explanation and
// addresses, and the program's version.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/score_report.h"
#include "forms/chart.h"
#include "forms/form1.h"
#include "forms/frm_about.h"
#include "version/version.h"

int main() {
    using kavro::JsonString;
    namespace forms = kavro::forms;
    // Appended a piece at a time: GCC 12 warns falsely of overlapping copies
    // in longer chains of string additions.
    std::string data = "{\"list\":[";
    for (std::string_view entry : forms::form1::List1Entries) {
        if (data.back() != '[') data += ',';
        data += JsonString(entry);
    }
    data += "],\"chart\":[";
    for (const forms::chart::Bar& bar : forms::chart::Bars) {
        if (data.back() != '[') data += ',';
        data += "{\"system\":";
        data += JsonString(bar.system);
        data += ",\"score\":";
        data += std::to_string(bar.score);
        data += '}';
    }
    data += "],\"frameCaption\":";
    data += JsonString(forms::frm_about::Controls[forms::frm_about::Frame1.index].caption);
    data += ",\"description\":";
    data += JsonString(forms::frm_about::Description);
    data += ",\"resultsAddress\":";
    data += JsonString(forms::frm_about::ResultsAddress);
    data += ",\"webAddress\":";
    data += JsonString(forms::frm_about::WebAddress);
    data += ",\"version\":";
    data += JsonString(kavro::Version);
    data += "}\n";
    return std::fputs(data.c_str(), stdout) < 0 ? 1 : 0;
}
