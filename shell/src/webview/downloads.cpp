/*
 * Routes every WebKit download through a native save dialog. ask_where_to_save_downloads hooks
 * download-started on the context, and that handler hooks decide-destination on each download. The
 * decide-destination handler opens the dialog and returns at once; on_dialog_response later sets
 * the destination or cancels. A heap-allocated pending_download carries the download and dialog
 * between the two callbacks and is freed in the response handler.
 */
#include "webview/downloads.h"

namespace fernholt::webview {
namespace {

// Holds one reference to each object: the download reference taken in on_decide_destination and
// the dialog's creation reference, both dropped in on_dialog_response.
struct pending_download {
  WebKitDownload* download;
  GtkFileChooserNative* dialog;
};

GtkWindow* owning_window(WebKitDownload* download) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  // A download not tied to any view gets a dialog without a parent window.
  if (view == nullptr) return nullptr;
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // If the view's toplevel is not a window, such as when the view is not yet placed in one, the
  // dialog gets no parent.
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

void on_dialog_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<pending_download*>(data);
  // Any answer other than accept, including closing the dialog, cancels the download.
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* uri = gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(dialog));
    webkit_download_set_destination(pending->download, uri);
    g_free(uri);
  } else {
    webkit_download_cancel(pending->download);
  }
  g_object_unref(pending->download);
  g_object_unref(pending->dialog);
  // The URI is read before the dialog is unreffed, and pending is deleted last because it holds
  // both pointers.
  delete pending;
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_name, gpointer) {
  auto* dialog = gtk_file_chooser_native_new(nullptr, owning_window(download),
                                             GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  // Without a configured Downloads folder, the folder xdg-user-dirs would create for it.
  const gchar* configured = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  gchar* downloads = configured != nullptr
                         ? g_strdup(configured)
                         : g_build_filename(g_get_home_dir(), "Downloads", nullptr);
  // The folder is created so the dialog can open there even on first use; mode 0700 limits it to
  // the user.
  g_mkdir_with_parents(downloads, 0700);
  gtk_file_chooser_set_current_folder(chooser, downloads);
  g_free(downloads);
  // A missing or empty suggestion leaves the name field blank.
  if (suggested_name != nullptr && *suggested_name != '\0') {
    gtk_file_chooser_set_current_name(chooser, suggested_name);
  }
  // The extra reference keeps the download alive until the user answers.
  auto* pending = new pending_download{WEBKIT_DOWNLOAD(g_object_ref(download)), dialog};
  g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  // The destination is set when the user answers; WebKit holds the download until then.
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

}  // namespace

void ask_where_to_save_downloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace fernholt::webview
