// The program's icon: the curled hedgehog of the sprite artwork.
#pragma once

#include <QIcon>

namespace quorla {

QIcon ProgramIcon();

}  // namespace quorla
