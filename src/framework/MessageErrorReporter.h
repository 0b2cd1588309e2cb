#pragma once

#include "data/ErrorReporter.h"

namespace capa {

class MessageService;

// Shows each data-layer failure as a stop message: the error's title over its label and description.
class MessageErrorReporter : public ErrorReporter {
public:
    explicit MessageErrorReporter(MessageService &messages) : m_messages(messages) {}
    void report(const DataError &error) override;

private:
    MessageService &m_messages;
};

} // namespace capa
