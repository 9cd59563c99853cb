// Rows of the fixed-record measure exports.
#include "export/measure_rows.h"

#include "survey/number_text.h"

namespace {
// Only value columns with a record offset become cursor fields, in column order, read as 32-bit
// floats; each column's factor and decimals are applied in Step.
std::vector<TRecordColumn> RecordColumnsOf(const TMeasureColumns& columns)
{
    std::vector<TRecordColumn> fields;
    for (const TValueColumn& c : columns.Columns)
        if (c.Offset) fields.push_back({*c.Offset, ColumnType::F32, 1.0f});
    return fields;
}
}  // namespace

TRecordRows::TRecordRows(TDataFile& file, TRecordSet records, TMeasureColumns columns, TSheetOrigin origin)
    : columns_(std::move(columns)), origin_(origin), cursor_(file, std::move(records), RecordColumnsOf(columns_))
{
    int field = 0;
    for (const TValueColumn& c : columns_.Columns) {
        titles_.push_back(c.Title);
        // fieldOf_ maps value columns to cursor fields: offset, none, offset give 0, -1, 1.
        fieldOf_.push_back(c.Offset ? field++ : -1);
    }
}

RowsStep TRecordRows::Step(TF1Book& book, TRowCounters& counters)
{
    // Checked before reading, so at the limit no record is taken; Cut is true only when the set
    // still holds records.
    if (counters.RowsWritten >= kExportRecordLimit) {
        cut_ = cursor_.HasMore();
        return RowsStep::End;
    }
    switch (cursor_.Next()) {
    case TRecordCursor::Result::End: return RowsStep::End;
    case TRecordCursor::Result::Fault: {
        Bytes record;
        // Bytes that cannot be read mean a read failure; otherwise the stamp failed and its own
        // message is shown.
        if (!cursor_.FaultRecordBytes(record)) return RowsStep::ReadFailed;
        cursor_.ShowFaultMessage();
        return RowsStep::BadStamp;
    }
    case TRecordCursor::Result::Record: break;
    }
    // With origin row 14 and three rows written, this record goes to row 17.
    const int row = origin_.FirstRow + counters.RowsWritten;
    ++counters.RecordsDone;
    ++counters.RowsWritten;
    book.SetCellEntry(row, origin_.DateColumn, ExportDateCellText(columns_.DateText, cursor_.Time()));
    int col = origin_.DateColumn;
    for (std::size_t c = 0; c < columns_.Columns.size(); ++c) {
        ++col;
        // A column without an offset still takes its place and stays empty.
        if (fieldOf_[c] < 0) continue;
        const TValueColumn& column = columns_.Columns[c];
        const double value = cursor_.Value(static_cast<std::size_t>(fieldOf_[c])) * column.Factor;
        book.SetCellFixed(row, col, value, column.Decimals);
    }
    return RowsStep::More;
}
