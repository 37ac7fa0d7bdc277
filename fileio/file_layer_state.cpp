#include "fileio/file_layer_state.h"

#include "fileio/directory_names.h"
#include "fileio/replacement_temporaries.h"
#include "fileio/dos_path.h"

namespace fileio {

void ResetFileLayerState() {
  SetDriveMap({});
  ClearMissedDrive();
  detail::ForgetDirectoryNames();
  detail::ForgetSweptDirectories();
}

}  // namespace fileio
