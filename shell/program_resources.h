#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/fw/resources.h"
#include "res/resource_tables.h"

// The framework's entries of an accelerator table of the resources'.
std::vector<ACCEL> AcceleratorTableOf(std::span<const AcceleratorResource> entries);

// The framework's view of the program's resource tables and artwork (res/).
class ProgramResources : public ResourceSource {
 public:
  std::wstring LoadString(UINT id) const override;
  std::vector<ACCEL> LoadAccelerators(UINT id) const override;
  std::vector<SoftKey> LoadMenuBar(UINT id) const override;
  std::optional<DialogTemplate> LoadDialog(UINT id) const override;
  std::span<const uint8_t> LoadIcon(UINT id, int size) const override;
};
