// Window test helpers.
#include "view_test_support.h"

#include "graph/zr_graph.h"
#include "views/trace_settings.h"

TTraceSettings ChooseTraces(const TTrendViewForm& view, int count, int item)
{
    // Starting from the view's own settings leaves entries past `count` as they were, colours and
    // axes included.
    TTraceSettings s = view.Traces();
    for (int k = 0; k < count; ++k) {
        s.Entries[k].Item = item;
        // Phases cycle 0, 1, 2, so with four traces the fourth is on phase 0 again.
        s.Entries[k].Phase = k % 3;
    }
    ResolveOffsets(s, view.Columns().Columns, view.Columns().StatCount());
    return s;
}

std::vector<double> Plotted(const TTrendViewForm& view, int series) { return SeriesYs(view.Chart->GetSeries(series)); }

