#pragma once

#include <QString>

namespace capa {

// A shared library opened when first needed instead of linked: a linked library, and every library it
// needs in turn, is loaded and bound at each start of the program, used or not. Its handle is never
// closed: the entry points taken from it live as long as the process.
class SharedLibrary {
public:
    explicit SharedLibrary(const char *file);

    // Takes the entry point `name` into `function`; the first one missing is named by error().
    template <typename Function>
    void resolve(Function &function, const char *name)
    {
        function = reinterpret_cast<Function>(symbol(name));
    }

    bool loaded() const { return m_error.isEmpty(); }
    // Why the library cannot be used, for a message; empty when it can.
    QString error() const { return m_error; }

private:
    void *symbol(const char *name);

    QString m_file;
    void *m_handle = nullptr;
    QString m_error;
};

} // namespace capa
