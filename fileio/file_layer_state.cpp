#include "fileio/file_layer_state.h"

#include "fileio/directory_names.h"
#include "fileio/dos_path.h"

namespace fileio {

void ResetFileLayerState() {
  SetDriveMap({});
  ClearMissedDrive();
  detail::ForgetDirectoryNames();
}

}  // namespace fileio
