// The destination's company list (DBF\Empresa) as the run prepares it before the dialog opens:
// its index re-created, and, with an origin, refilled from the origin's companies, with the bank
// files brought over. The list is left open as the alias "Empresa" on its first record.
#pragma once

#include <string>

namespace migration {

// The alias the dialog's browse and the company loop use.
inline constexpr const char* kCompanyListAlias = "Empresa";
// The single company of an origin of level 7 or below.
inline constexpr const char* kSingleCompanyCode = "01";
inline constexpr const char* kSingleCompanyName = "QZ Informática Profesional";

// Origin given and accepted: LBRELKO on, the bank files of origin\BCO and origin\BCH copied
// into destination\BCO, every destination DBF\*.cdx erased (its table's index flag cleared), the
// list opened exclusively, re-indexed, emptied and refilled (level 9: the origin's Empresa.dbf by
// field name, texts converted from OEM as read when the origin keeps them so; else the one
// company "01"). The list not opening leaves it as it was. The bank files go first so that a disk
// that fills while they are copied stops the run (one box, false) before the list is touched.
// The run makes sure first that it can write what it needs (DestinationWritable).
bool PrepareCompanyList();

// Whether the destination takes the run's writes: files can be made in its root (where the old
// company folders are set aside and the new ones made), in its DBF folder and in its BCO folder
// when it has one, and the company list is whole and opens exclusively for writing. When not,
// one box says what stands in the way.
bool DestinationWritable();

// No origin: the list opened exclusively and re-indexed, on its first record.
void ReindexCompanyList();

}  // namespace migration
