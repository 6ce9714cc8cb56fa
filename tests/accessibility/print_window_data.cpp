// Prints what the accessibility lane compares the screen reader's words
// with, from the window data itself, as one JSON object: the reference
// list, the chart's bars, and the dialog's explanation and addresses.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/score_report.h"
#include "forms/chart.h"
#include "forms/form1.h"
#include "forms/frm_about.h"

int main() {
    using kavro::JsonString;
    namespace forms = kavro::forms;
    std::string list;
    for (std::string_view entry : forms::form1::List1Entries) {
        list += (list.empty() ? "" : ",") + JsonString(entry);
    }
    std::string chart;
    for (const forms::chart::Bar& bar : forms::chart::Bars) {
        chart += (chart.empty() ? "" : ",") + std::string("{\"system\":") + JsonString(bar.system) +
                 ",\"score\":" + std::to_string(bar.score) + "}";
    }
    const std::string data = "{\"list\":[" + list + "],\"chart\":[" + chart +
                             "],\"description\":" + JsonString(forms::frm_about::Description) +
                             ",\"resultsAddress\":" + JsonString(forms::frm_about::ResultsAddress) +
                             ",\"webAddress\":" + JsonString(forms::frm_about::WebAddress) + "}\n";
    return std::fputs(data.c_str(), stdout) < 0 ? 1 : 0;
}
