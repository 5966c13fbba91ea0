// The game tests start single scenes without the application, so the flow table is filled in once
// for all of them, as the application does at launch.
#include "app/app.h"

namespace {
const bool kFlowInstalled = (installFlow(), true);
}  // namespace
