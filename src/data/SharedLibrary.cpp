/*
 * Opens the library at construction and looks entry points up on demand. Whichever failure comes
 * first, the load or a missing symbol, becomes the one message that error() gives.
 */
#include "data/SharedLibrary.h"

#include <dlfcn.h>

namespace capa {

SharedLibrary::SharedLibrary(const char *file) : m_file(QString::fromLatin1(file))
{
    m_handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_error =
            QStringLiteral("no se pudo cargar la biblioteca %1 (%2)").arg(m_file, QString::fromLocal8Bit(dlerror()));
}

void *SharedLibrary::symbol(const char *name)
{
    if (!m_handle)
        return nullptr;
    void *found = dlsym(m_handle, name);
    // Only the first missing name is kept. Later misses leave the message as it is, and a failed
    // load never gets here.
    if (!found && m_error.isEmpty())
        m_error = QStringLiteral("a la biblioteca %1 le falta %2").arg(m_file, QString::fromLatin1(name));
    return found;
}

} // namespace capa
