/*
 * Holds the program's single product record, empty until one is set, and lets the base code read
 * it through a seam without knowing this store.
 */
#include "services/product_record.h"

#include "kit/seam.h"

namespace services {
namespace {

std::optional<base::ProductRecord>& StoredProductRecord() {
  static std::optional<base::ProductRecord> record;
  return record;
}

// The base's product-record link answered from _OPRODUCTINFO.
class StoredRecordLink final : public base::ProductRecordLink {
 public:
  // Hands out a copy, so the caller's record stays as it was when the stored one is replaced.
  std::optional<base::ProductRecord> Record() const override { return StoredProductRecord(); }
};

StoredRecordLink& ProductRecordLinkInstance() {
  static StoredRecordLink link;
  return link;
}

}  // namespace

const std::optional<base::ProductRecord>& _OPRODUCTINFO() { return StoredProductRecord(); }

// Passing an empty optional clears the record, after which QZCC_SENDHWND returns false and sends
// nothing.
void _OPRODUCTINFO(std::optional<base::ProductRecord> oRecord) {
  StoredProductRecord() = std::move(oRecord);
}

void InstallProductRecordLink() {
  kit::Seam<base::ProductRecordLink>::Install(&ProductRecordLinkInstance());
}

bool ProductRecordLinkInstalled() {
  return &kit::Seam<base::ProductRecordLink>::Get() == &ProductRecordLinkInstance();
}

}  // namespace services
