// The texts a Qt chart draws cut short ("-3..." for "-300"), for the waveform chart and view
// tests: a label or title that does not fit its room.
#pragma once

#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>

inline QStringList CutChartTexts(const QChartView& chart)
{
    QStringList cut;
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        const QString shown = text->toPlainText();
        if (shown.contains("...") || shown.contains(QChar(0x2026))) cut << shown;
    }
    return cut;
}
