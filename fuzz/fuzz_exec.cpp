// The `exec` tokenizer and the text-to-command step every user and script text goes through.
#include "FuzzCommon.h"
#include "data/Call.h"
#include "data/ExecParser.h"

using namespace capa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    try {
        const Command command = commandFromText(text);
        (void)commandText(command);
    } catch (const ExecSyntaxError &) {
    }
    if (!ExecParser::isExec(text))
        return 0;
    Call call;
    try {
        call = ExecParser::parse(text);
    } catch (const ExecSyntaxError &) {
        return 0;
    }
    // What the parser accepted, written back as text, reads as the same call: the messages and logs
    // that show a call show what ran.
    Call again;
    try {
        again = ExecParser::parse(call.toText());
    } catch (const ExecSyntaxError &) {
        fuzz::require(false, "the text of an accepted call does not parse");
    }
    fuzz::require(again.procedure == call.procedure, "procedure name changes through its text");
    fuzz::require(again.arguments.size() == call.arguments.size(), "argument count changes through the text");
    for (qsizetype i = 0; i < call.arguments.size(); ++i) {
        fuzz::require(again.arguments[i].name == call.arguments[i].name, "argument name changes through the text");
        fuzz::require(again.arguments[i].value == call.arguments[i].value, "argument value changes through the text");
    }
    return 0;
}
