/*
 * Keeps the framework's current resource source in one pointer, which starts at a source that
 * finds nothing and is never null.
 */
#include "platform/fw/resources.h"

namespace {

class NoResources : public ResourceSource {
 public:
  std::wstring LoadString(UINT) const override { return {}; }
  std::vector<ACCEL> LoadAccelerators(UINT) const override { return {}; }
  std::vector<SoftKey> LoadMenuBar(UINT) const override { return {}; }
  std::optional<DialogTemplate> LoadDialog(UINT) const override { return std::nullopt; }
  std::span<const uint8_t> LoadIcon(UINT, int) const override { return {}; }
};

const NoResources g_noResources;
const ResourceSource* g_source = &g_noResources;

}  // namespace

// Stores the pointer only, so the source must stay alive while it is set.
void AfxSetResourceSource(const ResourceSource* source) { g_source = source != nullptr ? source : &g_noResources; }

const ResourceSource& AfxGetResourceSource() { return *g_source; }
