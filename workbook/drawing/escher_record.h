// The records of the Office Drawing format ([MS-ODRAW]): a tree of containers and atoms, held as values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

#include "workbook/drawing/client_data.h"

namespace vantrel {

namespace escher {

inline constexpr uint16_t kDggContainer = 0xF000;
inline constexpr uint16_t kBStoreContainer = 0xF001;
inline constexpr uint16_t kDgContainer = 0xF002;
inline constexpr uint16_t kSpgrContainer = 0xF003;
inline constexpr uint16_t kSpContainer = 0xF004;
inline constexpr uint16_t kSolverContainer = 0xF005;
inline constexpr uint16_t kDgg = 0xF006;
inline constexpr uint16_t kBSE = 0xF007;
inline constexpr uint16_t kDg = 0xF008;
inline constexpr uint16_t kSpgr = 0xF009;
inline constexpr uint16_t kSp = 0xF00A;
inline constexpr uint16_t kOPT = 0xF00B;
inline constexpr uint16_t kClientTextBox = 0xF00D;
inline constexpr uint16_t kClientAnchor = 0xF010;
inline constexpr uint16_t kClientData = 0xF011;
inline constexpr uint16_t kConnectorRule = 0xF012;
inline constexpr uint16_t kAlignRule = 0xF013;
inline constexpr uint16_t kArcRule = 0xF014;
inline constexpr uint16_t kCalloutRule = 0xF017;
inline constexpr uint16_t kSplitMenuColors = 0xF11E;

}  // namespace escher

/// A record's header but for its length, which is always that of what the record holds.
struct TEscherHeader {
  static constexpr size_t kSize = 8;
  static constexpr uint16_t kContainerVersion = 0xF;
  static constexpr uint16_t kMaxInstance = 0xFFF;

  uint16_t type = 0;
  uint16_t version = 0;
  uint16_t instance = 0;

  static TEscherHeader Read(ByteView bytes) {
    return {bytes.U16(kTypeAt), static_cast<uint16_t>(bytes.U16(0) & kContainerVersion),
            static_cast<uint16_t>(bytes.U16(0) >> kInstanceShift)};
  }
  void Write(ByteWriter& out, size_t length) const {
    out.U16(version | instance << kInstanceShift).U16(type).U32(length);
  }

  static constexpr int kInstanceShift = 4;
  static constexpr size_t kTypeAt = 2;
  static constexpr size_t kLengthAt = 4;
};

struct TEscherRecord {
  TEscherHeader header;
  TBytes data;                          ///< of an atom
  std::vector<TEscherRecord> children;  ///< of a container
  std::variant<std::monostate, TMsObj, TTXO> clientData;

  static TEscherRecord Container(uint16_t type, uint16_t instance = 0) {
    return {{type, TEscherHeader::kContainerVersion, instance}};
  }

  bool IsContainer() const { return header.version == TEscherHeader::kContainerVersion; }
  /// The types up to kSolverContainer are containers and the others atoms; a record that has the wrong
  /// version for its type is of no known kind.
  bool Is(uint16_t type) const {
    return header.type == type && IsContainer() == (type <= escher::kSolverContainer);
  }

  ByteView Bytes() const { return data; }
  MutableByteView Bytes() { return data; }
};

/// The first child of this type, or null.
template <class Record>
Record* FindChild(Record& container, uint16_t type) {
  const auto found = std::ranges::find_if(container.children, [&](Record& child) { return child.Is(type); });
  return found == container.children.end() ? nullptr : &*found;
}

/// The same, failing with `duplicated` when there are two.
inline TEscherRecord* FindOnlyChild(TEscherRecord& container, uint16_t type, std::string_view duplicated) {
  const auto matches = [&](const TEscherRecord& child) { return child.Is(type); };
  if (std::ranges::count_if(container.children, matches) > 1) Fail(duplicated);
  return FindChild(container, type);
}

/// Visits a record and all within it, in file order. The reader limits the depth.
template <class Record, class Visit>
void ForEachRecord(Record& record, const Visit& visit) {
  visit(record);
  for (Record& child : record.children) ForEachRecord(child, visit);
}

}  // namespace vantrel
