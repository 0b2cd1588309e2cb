/*
 * Passes each data-layer error to the message service as a stop message under the error's title.
 */
#include "framework/MessageErrorReporter.h"

#include "framework/MessageService.h"

namespace capa {

void MessageErrorReporter::report(const DataError &error)
{
    m_messages.stop(error.text(), error.title);
}

} // namespace capa
