/*
 * Answers the report generator's questions and opens its windows: yes/no and stop messages go to
 * the message service, while the preview and the designer run as modal dialogs over the parent and
 * block until the user closes them.
 */
#include "reportsui/ReportWindows.h"

#include "framework/MessageService.h"
#include "reportsui/ReportDesigner.h"
#include "reportsui/ReportPreview.h"

namespace capa {

bool ReportWindows::askYesNo(const QString &question, const QString &title)
{
    return m_messages.yesNo(question, title);
}

void ReportWindows::stop(const QString &text, const QString &title)
{
    m_messages.stop(text, title);
}

void ReportWindows::showPreview(const ReportJob &, const ReportDefinition &definition, ReportRenderer &renderer)
{
    ReportPreview preview(definition, renderer, m_messages, m_parent);
    preview.exec();
}

void ReportWindows::showDesigner(const ReportJob &job)
{
    ReportDesigner designer(job, m_messages, m_parent);
    designer.exec();
}

} // namespace capa
