// The previous generation's document tables (fields named by position) mapped onto the current
// document tables: supplier orders and delivery notes, customer orders, delivery notes and
// invoices with their lines and comments, and receipts.
#pragma once

#include "document_rules.h"

namespace migration {

OldMap OldSupplierOrders();           // PPT -> PedProT
OldMap OldSupplierOrderLines();       // PPL -> PedProL
OldMap OldSupplierNotes();            // APT -> AlbProT
OldMap OldSupplierNoteLines();        // APL -> AlbProL
OldMap OldCustomerOrders();           // PCT -> PedCliT
OldMap OldCustomerOrderLines();       // PCL -> PedCliL
OldMap OldCustomerNotes();            // ACT -> AlbCliT
OldMap OldCustomerNoteLines();        // ACL rows with a reference -> AlbCliL
OldMap OldCustomerNoteComments();     // ACL rows with a comment -> AlbCliC
OldMap OldCustomerInvoices();         // FCT -> FacCliT
OldMap OldCustomerInvoiceLines();     // FCL rows with a reference -> FacCliL
OldMap OldCustomerInvoiceComments();  // FCL rows with a comment -> FacCliC
OldMap OldReceipts();                 // Recibos -> Recibos

// After an old map: the lines' detail from their article (PPL, APL, PCL), and for customer
// order lines the VAT rate of the article's kind (15 when not found).
PostStep DetailFromArticles(bool with_rate);
// After the old invoices: the VAT kind and surcharge from the invoice's customer.
void VatFromCustomers(const StepContext& context);

}  // namespace migration
