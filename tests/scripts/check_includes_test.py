"""The include check against the build's own link graph, and against a small one that shows what is passed on."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import check_includes  # noqa: E402

BUILD = None


class TheBuildsGraph(unittest.TestCase):
    def setUp(self):
        self.libraries = check_includes.Libraries.load(BUILD)

    def test_an_include_of_a_library_that_is_not_linked_fails(self):
        cases = [
            ("src/games/rummy/arrange/Card.cpp", "ui/QueryDialog.h", "rummy_arrange does not link ui"),
            ("src/games/rummy/arrange/Card.cpp", "table/GameModel.h", "rummy_arrange does not link table"),
            ("src/update/Version.cpp", "account/GlobalUserItem.h", "update does not link account"),
            ("src/foundation/Text.cpp", "presentation/Layouts.h", "foundation does not link presentation"),
            ("src/foundation/Money.cpp", "engine/scene/Node.h", "foundation does not link engine_scene"),
            ("src/features/cash/ActivityLayer.cpp", "features/wallet/BandingLayer.h",
             "features_cash does not link features_wallet"),
            ("src/lobby/ClientScene.cpp", "games/rummy/play/GameLayer.h", "lobby does not link rummy"),
            ("sandbox/core/Scenario.cpp", "foundation/Money.h", "sandbox does not link foundation"),
        ]
        for path, header, why in cases:
            for quote in '"<':
                with self.subTest(path=path, header=header, quote=quote):
                    self.assertEqual(self.libraries.fault(path, quote, header), why)

    def test_an_include_along_the_links_passes(self):
        cases = [
            ("src/update/Version.cpp", "platform/Native.h"),
            ("src/update/Version.cpp", "engine/core/Runtime.h"),
            ("src/games/rummy/play/Game.cpp", "games/rummy/arrange/Card.h"),
            ("src/games/rummy/play/Game.cpp", "ui/QueryDialog.h"),
            ("src/app/Registry.cpp", "features/cash/ActivityLayer.h"),
            ("sandbox/core/Scenario.cpp", "protocol/Codec.h"),
            ("tools/drive/Driver.h", "tests/support/ScriptedHost.h"),
        ]
        for path, header in cases:
            with self.subTest(path=path, header=header):
                self.assertIsNone(self.libraries.fault(path, '"', header))

    def test_files_outside_the_libraries_and_headers_of_none(self):
        self.assertEqual(self.libraries.fault("src/Stray.cpp", '"', "ui/QueryDialog.h"), "this file is in no library")
        self.assertEqual(self.libraries.fault("src/ui/QueryDialog.cpp", '"', "nowhere/Thing.h"),
                         "not a header of the client, named from src/")
        self.assertEqual(self.libraries.fault("src/ui/QueryDialog.cpp", '"', "tests/support/RuntimeTest.h"),
                         "not a header of a library")
        self.assertEqual(self.libraries.fault("src/ui/QueryDialog.cpp", "<", "SDL.h"),
                         "only engine/backend uses this library")
        self.assertIsNone(self.libraries.fault("src/engine/backend/Window.cpp", "<", "SDL.h"))
        self.assertIsNone(self.libraries.fault("src/foundation/Money.cpp", "<", "fmt/format.h"))

    def test_the_builds_links_keep_to_the_layers(self):
        self.assertEqual(check_includes.Layers.load().faults(self.libraries), [])

    def test_the_tree_is_clean(self):
        self.assertEqual(check_includes.check(self.libraries), [])
        self.assertEqual(check_includes.brought_by_faults(self.libraries, check_includes.tree_sources()), [])


class ASmallGraph(unittest.TestCase):
    graph = {
        "low": {"folder": "src/low", "links": [], "passes": []},
        "hidden": {"folder": "src/hidden", "links": [], "passes": []},
        "middle": {"folder": "src/middle", "links": ["low", "hidden"], "passes": ["low"]},
        "middle_deep": {"folder": "src/middle/deep", "links": [], "passes": []},
        "top": {"folder": "src/top", "links": ["middle"], "passes": ["middle"]},
    }

    def test_a_private_link_is_not_passed_on_and_the_deepest_folder_owns_a_file(self):
        libraries = check_includes.Libraries(self.graph)
        self.assertEqual(libraries.visible("top"), {"top", "middle", "low"})
        self.assertEqual(libraries.visible("middle"), {"middle", "low", "hidden"})
        self.assertEqual(libraries.library_of("src/middle/deep/X.h"), "middle_deep")
        self.assertEqual(libraries.fault("src/top/A.cpp", '"', "hidden/B.h"), "top does not link hidden")
        self.assertEqual(libraries.fault("src/middle/A.cpp", '"', "middle/deep/X.h"),
                         "middle does not link middle_deep")

    def test_a_link_that_goes_up_or_sideways_or_to_a_library_of_no_layer_fails(self):
        layers = check_includes.Layers("# bottom first\nlow hidden\nmiddle*\ntop\n")
        self.assertEqual(layers.of("middle_deep"), 2)
        self.assertEqual(layers.faults(check_includes.Libraries(self.graph)), [])
        graph = {name: dict(entry, links=list(entry["links"])) for name, entry in self.graph.items()}
        graph["low"]["links"].append("middle")  # upwards, and a cycle with middle's link to low
        graph["middle"]["links"].append("middle_deep")  # sideways
        graph["stray"] = {"folder": "src/stray", "links": [], "passes": []}
        self.assertEqual(layers.faults(check_includes.Libraries(graph)), [
            "low links middle, which is not in a layer below its own (cmake/Layers.txt)",
            "middle links middle_deep, which is not in a layer below its own (cmake/Layers.txt)",
            "stray is in no layer of cmake/Layers.txt",
        ])

    def test_the_graph_is_drawn_from_the_top_down_and_a_document_takes_it(self):
        text = check_includes.graph_text(check_includes.Libraries(self.graph))
        self.assertEqual([line.split()[0] for line in text.splitlines()],
                         ["top", "middle_deep", "middle", "hidden", "low"])
        doc = f"Before\n{check_includes.GRAPH_START}\nold\n{check_includes.GRAPH_END}\nAfter\n"
        written = check_includes.doc_with_graph(doc, text)
        self.assertIn(text, written)
        self.assertNotIn("old", written)
        self.assertEqual(check_includes.doc_with_graph(written, text), written)
        with self.assertRaises(ValueError):
            check_includes.doc_with_graph("no markers", text)


class WhoBringsAPopup(unittest.TestCase):
    graph = {
        "app": {"folder": "src/app", "links": [], "passes": []},
        "features_cash": {"folder": "src/features/cash", "links": [], "passes": []},
        "features_wallet": {"folder": "src/features/wallet", "links": [], "passes": []},
        "lobby": {"folder": "src/lobby", "links": [], "passes": []},
        "ui": {"folder": "src/ui", "links": [], "passes": []},
    }
    registry = """#include "features/cash/Gift.h"
#include "features/wallet/Safe.h"
#include "lobby/Rooms.h"

void registerModules() {
    modules().add<Gift>(popups::Gift);
    modules().add<wallet::Safe>(popups::Safe);
    modules().addFactory(popups::Rooms, [](Node* scene, int level) -> std::shared_ptr<TransitionLayer> {
        return create<RoomLayer>(scene, level);
    });
}
"""
    sources = {
        "src/features/cash/Gift.h": "class Gift final : public PopupLayer {};",
        # A class that is only named is not the one that is built.
        "src/features/wallet/Safe.h": "class Gift;\nnamespace wallet {\nclass Safe : public PopupLayer {};\n}",
        "src/lobby/Rooms.h": "class RoomLayer final : public TransitionLayer {};",
        "src/features/wallet/WalletModules.cpp": "void addWallet() {\n    modules().add<Card>(popups::Card);\n}",
    }

    def faults(self, headers, registry=registry):
        files = dict(self.sources, **{"src/app/Registry.cpp": registry}, **headers)
        return check_includes.brought_by_faults(check_includes.Libraries(self.graph), files)

    @staticmethod
    def header(module, *comments):
        lines = [f"/// {comment}" for comment in comments]
        return {f"src/ui/popups/{module}.h": "\n".join(
            ["#pragma once", "", *lines, f'inline constexpr PopupModule<> {module}{{"{module}"}};', ""])}

    def test_the_library_of_the_class_that_the_list_builds_or_of_the_registering_feature_brings_it(self):
        headers = {**self.header("Gift", "Brought by features/cash."),
                   **self.header("Safe", "Brought by features/wallet.", "Opened with a password."),
                   **self.header("Rooms", "Brought by lobby."),
                   **self.header("Card", "Brought by features/wallet.")}
        self.assertEqual(self.faults(headers), [])

    def test_a_line_that_names_another_library_fails(self):
        cases = [
            ("Gift", "features/wallet", "features/cash (Gift of src/features/cash/Gift.h)"),
            ("Safe", "features/cash", "features/wallet (wallet::Safe of src/features/wallet/Safe.h)"),
            ("Rooms", "features/cash", "lobby (RoomLayer of src/lobby/Rooms.h)"),
            ("Card", "features/cash", "features/wallet (registered in src/features/wallet/WalletModules.cpp)"),
        ]
        for module, claimed, truth in cases:
            with self.subTest(module=module):
                self.assertEqual(self.faults(self.header(module, f"Brought by {claimed}.")), [
                    f"src/ui/popups/{module}.h:3: popups::{module} is brought by {truth}, not by {claimed}"])

    def test_a_module_without_the_line_or_that_nothing_registers_fails(self):
        self.assertEqual(self.faults(self.header("Gift", "Not in this build.")), [
            "src/ui/popups/Gift.h:4: popups::Gift says nothing of who brings it: '/// Brought by features/cash.'"])
        self.assertEqual(self.faults(self.header("Gift", "Brought by features/cash."), registry=""), [
            "src/ui/popups/Gift.h:3: nothing registers popups::Gift"])


if __name__ == "__main__":
    BUILD = sys.argv.pop(1)
    unittest.main()
