// The generated rows of a scaled first company: numbered customers and articles (every tenth
// article with a memo) and customer invoices of ten lines each, numbered after the realistic
// rows so that no key repeats. Only the first company grows; the others keep their rows.
#include <cstdio>
#include <string>

#include "company_fill.h"

namespace install_builder {
namespace {

using xb::Value;

// Generated codes start here, above every realistic row's code.
constexpr int kFirstCode = 100000;
constexpr int kLinesPerInvoice = 10;

std::string Code(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

int Scale(const Fill& f, int Description::*count) { return f.full ? f.c.description().*count : 0; }

int Invoices(const Fill& f) {
  return (Scale(f, &Description::scale_invoice_lines) + kLinesPerInvoice - 1) / kLinesPerInvoice;
}

// The customer of an invoice: a generated one when there are any, else the first realistic one.
std::string InvoiceCustomer(const Fill& f, int invoice) {
  const int customers = Scale(f, &Description::scale_customers);
  return customers > 0 ? Code("%06d", kFirstCode + invoice % customers) : "000001";
}

std::string LineArticle(const Fill& f, int line) {
  const int articles = Scale(f, &Description::scale_articles);
  return articles > 0 ? Code("G%07d", line % articles) : "ACE001";
}

}  // namespace

void ScaledCustomers(const Fill& f, TableWriter* w) {
  const int count = Scale(f, &Description::scale_customers);
  for (int i = 0; i < count; ++i) {
    w->Add({{"CCODCLI", Value(Code("%06d", kFirstCode + i))},
            {"CNOMCLI", Value(Code("Cliente de prueba %d", i))},
            {"CDNICIF", Value("B26000001")},
            {"CPOBCLI", Value("Logroño")},
            {"CCODPROV", Value("0026")},
            {"CCODPAGO", Value("CO")},
            {"NIVA", Value(1)},
            {"CSERIEFACT", Value("A")},
            {"CCODDIV", Value("EUR")}});
  }
}

void ScaledArticles(const Fill& f, TableWriter* w) {
  const int count = Scale(f, &Description::scale_articles);
  for (int i = 0; i < count; ++i) {
    w->Add({{"CREF", Value(Code("G%07d", i))},
            {"CDETALLE", Value(Code("Artículo de prueba %d", i))},
            {"CCODFAM", Value("ALIM")},
            {"CTIPOIVA", Value("G")},
            {"NPVP", Value(1.5 + i % 100)},
            {"NPZOREP", Value(1.0 + i % 100)},
            {"CCODDIV", Value("EUR")},
            {"LCTRLSTOCK", Value(true)},
            {"CCODPRO", Value("000001")},
            {"MOBSERV", i % 10 == 0 ? Value::Memo(Code("Observaciones del artículo %d.", i))
                                    : Value::Memo("")}});
  }
}

void ScaledInvoices(const Fill& f, TableWriter* w) {
  const int count = Invoices(f);
  for (int i = 0; i < count; ++i) {
    w->Add({{"CSERIE", Value("G")},
            {"NNUMFAC", Value(i + 1)},
            {"CCODCLI", Value(InvoiceCustomer(f, i))},
            {"DFECFAC", Value(Day(2012, 1 + i % 12, 1 + i % 28))},
            {"NTIPOIVA", Value(1)},
            {"CCODDIV", Value("EUR")},
            {"NBASE1", Value(100)},
            {"NIVA1", Value(f.GeneralRate())},
            {"NTOTFAC", Value(100 + f.GeneralRate())}});
  }
}

void ScaledInvoiceLines(const Fill& f, TableWriter* w) {
  const int count = Scale(f, &Description::scale_invoice_lines);
  for (int i = 0; i < count; ++i) {
    const int invoice = i / kLinesPerInvoice;
    w->Add({{"CSERIE", Value("G")},
            {"NNUMFAC", Value(invoice + 1)},
            {"CREF", Value(LineArticle(f, i))},
            {"NPREUNIT", Value(10)},
            {"NCANENT", Value(1)},
            {"NIVA", Value(f.GeneralRate())},
            {"DFECSTOCK", Value(Day(2012, 1 + invoice % 12, 1 + invoice % 28))},
            {"NTOTLINEA", Value(10)}});
  }
}

}  // namespace install_builder
