#include "engine/store/data_paths.h"

namespace eng {

void DataPaths::Persist() {}

}  // namespace eng
