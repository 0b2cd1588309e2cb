#pragma once

#include <QString>

#include <functional>

namespace capa {

class MessageService;
class RowCursor;
struct ScreenContext;

// Where a screen writes a list workbook and how it opens it: the working folder by default (the user's
// documents folder when the working folder cannot be written), opened with the desktop's program.
struct WorkbookTarget {
    // Opens the written workbook; false when nothing could open it.
    using FileOpener = std::function<bool(const QString &file)>;
    QString folder; // empty: the default folder
    FileOpener open;

    QString outputFolder() const;
};

// Writes the rows of `query` (closed afterwards) as a list workbook named `fileName` (its extension as
// config.ini's format says) under `target`, with the two titles, then opens it; when nothing can open it
// says where it is and offers its folder. True when the workbook was written.
bool exportListWorkbook(const ScreenContext &context, const WorkbookTarget &target, const QString &fileName,
                        const QString &title, const QString &title2, RowCursor &query);

} // namespace capa
