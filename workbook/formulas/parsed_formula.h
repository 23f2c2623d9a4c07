// A formula's tokens together with the extra data that follows them in a record.
#pragma once

#include "platform/core/bytes.h"

namespace vantrel {

/// A formula as records hold it.
struct TParsedFormula {
  TBytes tokens;
  TBytes extra;  ///< what follows them: the data of the Array and MemArea tokens, in their order

  /// `data` opens with the tokens.
  static TParsedFormula Split(ByteView data, size_t tokenSize) {
    return {data.Sub(0, tokenSize).Copy(), data.From(tokenSize).Copy()};
  }
  /// `data` opens with the 16-bit size of the tokens.
  static TParsedFormula Read(ByteView data) { return Split(data.From(sizeof(uint16_t)), data.U16(0)); }
  /// The form that Read takes.
  void Write(ByteWriter& out) const { out.U16(tokens.size()).Append(tokens).Append(extra); }
  size_t WrittenSize() const { return sizeof(uint16_t) + tokens.size() + extra.size(); }

  /// The tokens, for a walk that moves references. Areas that the formula has computed ahead are
  /// dropped, since they would not move along.
  MutableByteView TokensToMove() {
    if (!extra.empty()) DropComputedAreas();
    return tokens;
  }

 private:
  void DropComputedAreas();
};

/// Passes over the extra data of a MemArea token, which some programs leave out.
void SkipComputedAreas(ByteReader& extra);

}  // namespace vantrel
