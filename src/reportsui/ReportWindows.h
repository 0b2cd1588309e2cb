#pragma once

#include "reports/ReportGenerator.h"

class QWidget;

namespace capa {

class MessageService;

// The report generator's questions and windows in the GUI: questions and stop messages through the
// message service, the preview and the designer as modal windows over `parent`.
class ReportWindows : public ReportInteraction {
public:
    explicit ReportWindows(MessageService &messages, QWidget *parent = nullptr) : m_messages(messages), m_parent(parent)
    {
    }

    bool askYesNo(const QString &question, const QString &title) override;
    void stop(const QString &text, const QString &title) override;
    void showPreview(const ReportJob &job, const ReportDefinition &definition, ReportRenderer &renderer) override;
    void showDesigner(const ReportJob &job) override;

private:
    MessageService &m_messages;
    QWidget *m_parent;
};

} // namespace capa
