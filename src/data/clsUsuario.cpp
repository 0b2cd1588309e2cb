#include "data/clsUsuario.h"

namespace capa {

// User names arrive from the command line, config.ini and the login field: stored without the
// blanks around them, as the security tables hold them.
void clsUsuario::SetUsuario(const QString &usuario)
{
    vUsuario = usuario.trimmed();
}

QString clsUsuario::GetUsuario() const
{
    return vUsuario;
}

// The password is kept as typed: its blanks matter to the password rules.
void clsUsuario::SetPwd(const QString &pwd)
{
    vPwd = pwd;
}

QString clsUsuario::GetPwd() const
{
    return vPwd;
}

} // namespace capa
