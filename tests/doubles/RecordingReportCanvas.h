#pragma once

#include "platform/ReportCanvas.h"

#include <QList>
#include <QString>

// The canvas of the tests: keeps the pages and their items as laid out.
class RecordingReportCanvas : public ReportCanvas
{
public:
    struct Page
    {
        int number = 0;
        QList<ReportItem> items;
    };

    void beginPage(int pageNumber) override;
    void drawItem(const ReportItem& item) override;
    void endPage() override;

    const QList<Page>& pages() const { return m_pages; }
    // Every item of every page, in order.
    QList<ReportItem> items() const;
    // The items of one control (a detail control gives one per row), in order.
    QList<ReportItem> itemsOf(const QString& controlName) const;
    // The text of the first item of that control, or "" when it was not laid out.
    QString textOf(const QString& controlName) const;

private:
    QList<Page> m_pages;
};
