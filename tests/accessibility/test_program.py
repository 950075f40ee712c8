"""The main window as a screen reader reads it: the value fields with their
labels, the toolbar's buttons, the status bar and the progress bar."""

import os
import subprocess
import unittest

import quarvo_atspi as q
from quarvo_atspi import Atspi

# Art first: the tree lists the categories in this order.
ENTRIES = [
    ("TILES000.ART", b"a" * 3000),
    ("TILES001.ART", b"b" * 1234567),
    ("E1L1.MAP", b"m" * 4321),
]
FIELD_LABELS = ("File size (in bytes):", "Total number of files:", "Total file size (in bytes):")


class MainWindow(unittest.TestCase):
    def setUp(self):
        self.program = q.Program()
        self.group = q.write_group(self.program.path("SMALL.GRP"), ENTRIES)
        self.program.args = [self.group]
        self.program.start()
        self.addCleanup(self.program.close)
        self.frame = self.program.frame("SMALL.GRP - Quarvo")

    def field_texts(self):
        """The text shown beside each field label."""
        texts = {}
        for label in FIELD_LABELS:
            node = q.find(self.frame, "label", label)
            self.assertIsNotNone(node, f"no label {label!r}:\n" + "\n".join(q.dump(self.frame)))
            targets = q.relation_targets(node, Atspi.RelationType.LABEL_FOR)
            self.assertEqual(len(targets), 1, f"{label!r} labels {len(targets)} objects")
            field = targets[0]
            self.assertIn(node, q.relation_targets(field, Atspi.RelationType.LABELLED_BY))
            texts[label] = q.text_of(field)
        return texts

    def test_fields_read_with_their_labels(self):
        empty = dict.fromkeys(FIELD_LABELS, "")
        self.assertEqual(self.field_texts(), empty)
        # The tree has the focus: the first category, then its second entry.
        q.press("Home")
        category = {FIELD_LABELS[0]: "", FIELD_LABELS[1]: "2", FIELD_LABELS[2]: "1,237,567"}
        q.wait_for(lambda: self.field_texts() == category,
                   lambda: f"the category's fields {category}, not {self.field_texts()}")
        q.press("Right", "Down", "Down")
        entry = {FIELD_LABELS[0]: "1,234,567", FIELD_LABELS[1]: "", FIELD_LABELS[2]: ""}
        q.wait_for(lambda: self.field_texts() == entry,
                   lambda: f"the entry's fields {entry}, not {self.field_texts()}")

    def test_status_bar_text(self):
        bar = q.wait_find(self.frame, "status bar")
        self.assertEqual(bar.get_name(), "Ready")

    def test_toolbar_buttons_named_by_their_tooltips(self):
        toolbar = q.wait_find(self.frame, "tool bar")
        buttons = q.descendants(toolbar, "push button")
        self.assertEqual([b.get_name() for b in buttons],
                         ["New", "Open", "Extract File", "Extract Filetype", "Report a Bug",
                          "Submit a Suggestion", "Errors List", "About..."])
        # Enabled as the commands are: nothing is selected, no New.
        enabled = [b.get_name() for b in buttons if q.has_state(b, Atspi.StateType.SENSITIVE)]
        self.assertEqual(enabled, ["Open", "Report a Bug", "Submit a Suggestion", "Errors List", "About..."])

    def test_progress_bar_after_extracting_a_category(self):
        bar = q.wait_find(self.frame, "progress bar")
        self.assertEqual(q.percent_of(bar), 0)
        out = self.program.path("out")
        os.makedirs(out)
        q.press("Home")  # the art category
        q.wait_for(lambda: q.text_of(self.field("Total number of files:")) == "2", "the category selected")
        q.press("ctrl+f")  # Tools > Extract Selected Filetype
        chooser = self.program.frame("Extraction Destination")
        if os.environ.get("QUARVO_ATSPI_SHOTS"):
            q.wait_for(lambda: q.has_state(chooser, Atspi.StateType.ACTIVE), "the chooser to be active")
            subprocess.run(["import", "-window", "root",
                            os.path.join(os.environ["QUARVO_ATSPI_SHOTS"], "chooser.png")])
        self.assertEqual(chooser.get_description(), "Select the destination folder:")
        self.assertIsNotNone(q.find(chooser, "label", "Select the destination folder:"))
        # As the user types a folder: its path in the location field, Enter.
        q.press("ctrl+l")
        location = q.wait_for(lambda: q.find(chooser, "text", predicate=lambda n: q.has_state(n, Atspi.StateType.FOCUSED)),
                              "the location field to take the keys")
        q.type_text(out + "/")
        q.wait_for(lambda: q.text_of(location) == out + "/", "the typed folder")
        ok = q.find(chooser, "push button", "Select")
        self.assertIsNotNone(ok, "\n".join(q.dump(chooser)))
        q.do_action(ok)
        q.wait_for(lambda: q.percent_of(bar) == 100, lambda: f"the bar at 100 %, not {q.percent_of(bar)}")
        for name, data in ENTRIES[:2]:
            with open(os.path.join(out, name), "rb") as f:
                self.assertEqual(f.read(), data)
        self.assertTrue(q.has_state(bar, Atspi.StateType.SHOWING))
        if os.environ.get("QUARVO_ATSPI_SHOTS"):
            subprocess.run(["import", "-window", "root",
                            os.path.join(os.environ["QUARVO_ATSPI_SHOTS"], "after-extraction.png")])

    def field(self, label):
        node = q.find(self.frame, "label", label)
        return q.relation_targets(node, Atspi.RelationType.LABEL_FOR)[0]

    def test_ctrl_q_quits_and_saves_the_placement(self):
        settings = self.program.path(".config", "Quarvo", "Quarvo.conf")
        if os.path.exists(settings):
            with open(settings) as f:
                self.assertNotIn("[Frame]", f.read())
        q.press("ctrl+q")
        self.assertEqual(self.program.wait_exit(), 0)
        with open(settings) as f:
            self.assertIn("[Frame]", f.read())


if __name__ == "__main__":
    q.main()
