#pragma once

#include "reports/ReportGenerator.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace capa {

class MessageService;
class ReportPageView;

// The report designer: the definition's text beside a live preview over the job's data. A new
// report starts from a listing of every field of its first data set.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(const ReportJob &job, MessageService &messages, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return txtDefinicion; }
    ReportPageView *view() const { return m_view; }
    QString errorText() const;
    bool save();

    // A starting definition that lists every column of the first data set.
    static QString starterDefinition(const ReportJob &job);

public slots:
    void refreshPreview(); // runs by itself shortly after each edit

private:
    const ReportJob &m_job;
    MessageService &m_messages;
    QPlainTextEdit *txtDefinicion;
    ReportPageView *m_view;
    QLabel *lblError;
    QPushButton *btnGuardar, *btnCerrar;
    QTimer *m_timer;
};

} // namespace capa
