#pragma once

class QWidget;

namespace px {

class Report;

// Shows a report before it is printed and returns when the user closes the preview.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void preview(Report& report) = 0;
};

// Qt's print preview window, modal, titled with the report's caption; the user prints
// from it.
class QtReportViewer final : public ReportViewer {
public:
    explicit QtReportViewer(QWidget* parent = nullptr) : parent_(parent) {}
    void preview(Report& report) override;

private:
    QWidget* parent_;
};

} // namespace px
