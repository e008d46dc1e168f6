<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>dotbento::AboutBox</name>
    <message>
        <source>Dotbento Viewer</source>
        <translation>Dotbento Viewer</translation>
    </message>
    <message>
        <source>Go to HomePage</source>
        <translation>Go to HomePage</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Dotbento developers</source>
        <translation>Dotbento developers</translation>
    </message>
    <message>
        <source>%1 を開けません: そのファイルはありません。</source>
        <translation>Could not open %1: there is no such file.</translation>
    </message>
    <message>
        <source>%1 を開けません: 開くプログラムがありません。</source>
        <translation>Could not open %1: no program took it.</translation>
    </message>
    <message>
        <source>Dotbento について</source>
        <translation>About Dotbento</translation>
    </message>
</context>
<context>
    <name>dotbento::Application</name>
    <message>
        <source>原因不明のエラーが起きました</source>
        <translation>An unknown error occurred</translation>
    </message>
</context>
<context>
    <name>dotbento::Dialogs</name>
    <message>
        <source>ピクセルサイズ</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>%1 を何ピクセルで変換しますか</source>
        <translation>Convert %1 at how many pixels?</translation>
    </message>
    <message>
        <source>%1 のどの大きさを変換しますか</source>
        <translation>Which size of %1 to convert?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存しない</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dotbento::GlyphEditor</name>
    <message>
        <source>グリフの編集</source>
        <translation>Edit Glyph</translation>
    </message>
    <message>
        <source>文字、または 0x で始まるコード</source>
        <translation>a character, or a code starting with 0x</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>文字またはコード:</source>
        <translation>Character or code:</translation>
    </message>
    <message>
        <source>前のコード</source>
        <translation>Previous code</translation>
    </message>
    <message>
        <source>次のコード</source>
        <translation>Next code</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>白黒を反転</source>
        <translation>Invert ink and paper</translation>
    </message>
    <message>
        <source>1 ドット左へ</source>
        <translation>One pixel left</translation>
    </message>
    <message>
        <source>1 ドット右へ</source>
        <translation>One pixel right</translation>
    </message>
    <message>
        <source>1 ドット上へ</source>
        <translation>One pixel up</translation>
    </message>
    <message>
        <source>1 ドット下へ</source>
        <translation>One pixel down</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Flip Horizontally</translation>
    </message>
    <message>
        <source>上下反転</source>
        <translation>Flip Vertically</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>グリフを # と . の行としてコピー</source>
        <translation>Copy the glyph as rows of # and .</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source># と . の行をグリフとして貼り付け</source>
        <translation>Paste rows of # and . as the glyph</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>フォントを保存</source>
        <translation>Save Font</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>名前を付けてフォントを保存</source>
        <translation>Save Font As</translation>
    </message>
    <message>
        <source>このコードはフォントにありません。描くと追加されます。</source>
        <translation>The font has no glyph for this code. Drawing adds it.</translation>
    </message>
    <message>
        <source>漢字 %1x%2 %3</source>
        <translation>kanji %1x%2 %3</translation>
    </message>
    <message>
        <source>半角 %1x%2</source>
        <translation>ANK %1x%2</translation>
    </message>
    <message>
        <source>  (未保存)</source>
        <translation>  (unsaved)</translation>
    </message>
    <message>
        <source>  フォントにないコード</source>
        <translation>  not in the font</translation>
    </message>
    <message>
        <source>描画</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>%1 をフォントに追加しました。</source>
        <translation>%1 added to the font.</translation>
    </message>
    <message>
        <source>グリフを # と . の行としてコピーしました。</source>
        <translation>Glyph copied as rows of # and .</translation>
    </message>
    <message>
        <source>貼り付けられません: %1</source>
        <translation>Cannot paste: %1</translation>
    </message>
    <message>
        <source>文字を 1 つ、または 0x で始まるコード (0x0000 から 0xFFFF) を入力してください。</source>
        <translation>Type one character, or a code starting with 0x (0x0000 to 0xFFFF).</translation>
    </message>
    <message>
        <source>半角フォントが選ばれていません。</source>
        <translation>No single-byte font is selected.</translation>
    </message>
    <message>
        <source>漢字フォントが選ばれていません。</source>
        <translation>No kanji font is selected.</translation>
    </message>
    <message>
        <source>この文字には Shift-JIS のコードがありません。</source>
        <translation>Shift-JIS has no code for this character.</translation>
    </message>
    <message>
        <source>この文字はこのフォントのコード表にありません。</source>
        <translation>This font&apos;s code table has no code for this character.</translation>
    </message>
    <message>
        <source>フォントが選ばれていません。</source>
        <translation>No font is selected.</translation>
    </message>
    <message>
        <source>グリフを追加</source>
        <translation>Add Glyph</translation>
    </message>
</context>
<context>
    <name>dotbento::GlyphEdits</name>
    <message>
        <source>フォントを保存できません。
%1

別の名前で保存しますか？</source>
        <translation>The font cannot be saved.
%1

Save it under another name?</translation>
    </message>
    <message>
        <source>フォントを保存</source>
        <translation>Save Font</translation>
    </message>
    <message>
        <source>名前を付けてフォントを保存</source>
        <translation>Save Font As</translation>
    </message>
    <message>
        <source>FONTX2 フォント (*.fnt)</source>
        <translation>FONTX2 fonts (*.fnt)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>フォント %1 のグリフが変更されています。保存しますか？</source>
        <translation>The glyphs of the font %1 have been changed. Save them?</translation>
    </message>
</context>
<context>
    <name>dotbento::IntakeController</name>
    <message>
        <source>%1: %2</source>
        <comment>a converted font&apos;s source and what the conversion lost</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>次のファイルは取り込めませんでした:</source>
        <translation>These files were not taken in:</translation>
    </message>
    <message>
        <source>次のフォントを変換できませんでした:</source>
        <translation>These fonts could not be converted:</translation>
    </message>
    <message>
        <source>次のフォントは変換しましたが、警告があります:</source>
        <translation>These fonts were converted with warnings:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>%1 をテキストとして開きました</source>
        <translation>%1 opened as the text</translation>
    </message>
    <message>
        <source>%1 を %2 に置き換えました</source>
        <translation>%1 replaced by %2</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between notes in the status bar</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>警告!</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>フォントリストから全て削除しますか？</source>
        <translation>Remove all fonts from the list?</translation>
    </message>
    <message>
        <source>%1 を変換しています (%2/%3)</source>
        <translation>Converting %1 (%2 of %3)</translation>
    </message>
    <message>
        <source>%1 を変換しています</source>
        <translation>Converting %1</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dotbento::Magnifier</name>
    <message>
        <source>拡大鏡</source>
        <translation>Zoom</translation>
    </message>
</context>
<context>
    <name>dotbento::MainWindow</name>
    <message>
        <source>%1: Shift-JIS にない文字 %2 があるため UTF-8 (BOM 付き) で保存します</source>
        <translation>%1: Shift-JIS has no code for %2, so the text is saved as UTF-8 (with BOM)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n バイトを UTF-8 として読めません (位置 %2)</source>
        <translation>
            <numerusform>%1: %n byte cannot be read as UTF-8 (at offset %2)</numerusform>
            <numerusform>%1: %n bytes cannot be read as UTF-8 (at offsets %2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n バイトを Shift-JIS として読めません (位置 %2)</source>
        <translation>
            <numerusform>%1: %n byte cannot be read as Shift-JIS (at offset %2)</numerusform>
            <numerusform>%1: %n bytes cannot be read as Shift-JIS (at offsets %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>フォントを開く</source>
        <translation>Open Font</translation>
    </message>
    <message>
        <source>text *.txt (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>テキストを開く</source>
        <translation>Open Text</translation>
    </message>
    <message>
        <source>all (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>テキスト保存</source>
        <translation>Save Text</translation>
    </message>
    <message>
        <source>名前を付けてテキストを保存</source>
        <translation>Save Text As</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>フォント 開く(&amp;f)...</source>
        <translation>Open &amp;Font...</translation>
    </message>
    <message>
        <source>テキスト&#x3000;開く(&amp;t)</source>
        <translation>Open &amp;Text...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>(&amp;0) LCD枠を全表示</source>
        <translation>(&amp;0) Show All LCD Frames</translation>
    </message>
    <message>
        <source>(&amp;1) LCD枠を全消去</source>
        <translation>(&amp;1) Hide All LCD Frames</translation>
    </message>
    <message>
        <source>(&amp;2) 128x64</source>
        <translation>(&amp;2) 128x64</translation>
    </message>
    <message>
        <source>(&amp;3) 128x128</source>
        <translation>(&amp;3) 128x128</translation>
    </message>
    <message>
        <source>(&amp;4) 128x160</source>
        <translation>(&amp;4) 128x160</translation>
    </message>
    <message>
        <source>(&amp;5) 160x128</source>
        <translation>(&amp;5) 160x128</translation>
    </message>
    <message>
        <source>(&amp;6) 320x240</source>
        <translation>(&amp;6) 320x240</translation>
    </message>
    <message>
        <source>(&amp;7) (2)と(3)</source>
        <translation>(&amp;7) (2) and (3)</translation>
    </message>
    <message>
        <source>表示(&amp;D)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>選択したフォントをリストから削除(&amp;d)</source>
        <translation>&amp;Remove Selected Font from List</translation>
    </message>
    <message>
        <source>テキストが変更されています。%1 を開く前に保存しますか？</source>
        <translation>The text has been changed. Save it before opening %1?</translation>
    </message>
    <message>
        <source>漢字フォントをここにドロップできます</source>
        <translation>Drop kanji fonts here</translation>
    </message>
    <message>
        <source>半角フォントをここにドロップできます</source>
        <translation>Drop single-byte fonts here</translation>
    </message>
    <message>
        <source>文字の間を 1 ドット空ける (切り替え)</source>
        <translation>One dot between characters (on/off)</translation>
    </message>
    <message>
        <source>もう一度閉じると、保存せずに終了します。</source>
        <translation>Close again to quit without saving.</translation>
    </message>
    <message>
        <source>開けません (%1)</source>
        <translation>it cannot be opened (%1)</translation>
    </message>
    <message>
        <source>読み込み中にエラーが起きました (%1)</source>
        <translation>reading it failed (%1)</translation>
    </message>
    <message>
        <source>大きすぎます (%1 バイト、上限 %2 バイト)</source>
        <translation>it is too large (%1 bytes, at most %2)</translation>
    </message>
    <message>
        <source>テキストではありません (位置 %1 に NUL 文字か制御文字があります)</source>
        <translation>it is no text (a NUL or control character at offset %1)</translation>
    </message>
    <message>
        <source>設定ファイル %1 を使えません: %2</source>
        <translation>The settings file %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>%1 に移せないため (%2)、既定の設定で始めます。終了時にも書き込みません。</source>
        <translation>It cannot be moved to %1 (%2), so the program starts with its defaults and will not write it at close either.</translation>
    </message>
    <message>
        <source>元のファイルは %1 に移して残し、新しい設定ファイルを作ります。</source>
        <translation>It was kept as %1, and a new settings file will be written.</translation>
    </message>
    <message numerus="yes">
        <source>%n 文字がフォントにありません</source>
        <translation>
            <numerusform>%n character is not in the fonts</numerusform>
            <numerusform>%n characters are not in the fonts</numerusform>
        </translation>
    </message>
    <message>
        <source>テキストのサブセットを保存(&amp;s)...</source>
        <translation>Save &amp;Subset for This Text...</translation>
    </message>
    <message>
        <source>C 配列で書き出し(&amp;c)...</source>
        <translation>Export as &amp;C Array...</translation>
    </message>
    <message>
        <source>フォントにない文字を枠で示す(&amp;m)</source>
        <translation>&amp;Mark Missing Characters</translation>
    </message>
    <message>
        <source>漢字フォントが選ばれていません</source>
        <translation>No kanji font is selected</translation>
    </message>
    <message>
        <source>テキストのサブセットを保存</source>
        <translation>Save Subset for This Text</translation>
    </message>
    <message>
        <source>%1: 元のフォントには保存できません</source>
        <translation>%1: cannot save over the font itself</translation>
    </message>
    <message>
        <source>%1: テキストの漢字がフォントにひとつもないため、保存しませんでした</source>
        <translation>%1: the font has none of the text&apos;s kanji; nothing saved</translation>
    </message>
    <message>
        <source>%1: %2 文字、%3 ブロックを保存しました</source>
        <translation>%1: saved %2 characters in %3 blocks</translation>
    </message>
    <message numerus="yes">
        <source>（%n 文字はフォントにありません）</source>
        <translation>
            <numerusform> (%n character is not in the font)</numerusform>
            <numerusform> (%n characters are not in the font)</numerusform>
        </translation>
    </message>
    <message>
        <source>C 配列で書き出し</source>
        <translation>Export as C Array</translation>
    </message>
    <message>
        <source>%1: フォントに誤りがあるため書き出しませんでした</source>
        <translation>%1: the font has errors; nothing exported</translation>
    </message>
    <message>
        <source>%1: %2 バイトを %3 として書き出しました</source>
        <translation>%1: exported %2 bytes as %3</translation>
    </message>
    <message>
        <source>font *.fnt,*.tlf,*.bdf,*.pcf,*.otb,*.ttf,*.otf,*.ttc (%1)</source>
        <translation>Fonts (%1)</translation>
    </message>
    <message>
        <source>行の間を 1 ドット空ける (切り替え)</source>
        <translation>One dot between lines (on/off)</translation>
    </message>
    <message>
        <source>font *.fnt (*.fnt)</source>
        <translation>Fonts (*.fnt)</translation>
    </message>
    <message>
        <source>C header *.h (*.h)</source>
        <translation>C headers (*.h)</translation>
    </message>
    <message>
        <source>パネル: その輪郭を LCD に描き、収まる文字数を状態バーに示します</source>
        <translation>Panel: its outline is drawn on the LCD, and what fits is shown in the status bar</translation>
    </message>
    <message>
        <source>サイズ...</source>
        <translation>Sizes...</translation>
    </message>
    <message>
        <source>パネルのサイズを追加・削除</source>
        <translation>Add or remove panel sizes</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>表示倍率(&amp;S)</source>
        <translation>&amp;Scale</translation>
    </message>
    <message>
        <source>(&amp;%1) %1倍</source>
        <translation>(&amp;%1) %1x</translation>
    </message>
    <message>
        <source>グリッド (3倍から)(&amp;G)</source>
        <translation>Pixel &amp;Grid (from 3x)</translation>
    </message>
    <message>
        <source>パネルのサイズ(&amp;P)...</source>
        <translation>&amp;Panel Sizes...</translation>
    </message>
    <message>
        <source>名前を付けてテキストを保存(&amp;A)...</source>
        <translation>Save Text &amp;As...</translation>
    </message>
    <message>
        <source>枠の色(&amp;C)...</source>
        <translation>Frame &amp;Color...</translation>
    </message>
    <message>
        <source>反転(&amp;V)</source>
        <translation>In&amp;vert</translation>
    </message>
    <message>
        <source>フォントを開く(&amp;F)...</source>
        <translation>Open &amp;Font...</translation>
    </message>
    <message>
        <source>テキストを開く(&amp;T)...</source>
        <translation>Open &amp;Text...</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About Dotbento</translation>
    </message>
    <message>
        <source>リストから全て削除(&amp;A)</source>
        <translation>Remove &amp;All from List</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>グリフを編集(&amp;G)…</source>
        <translation>Edit &amp;glyph…</translation>
    </message>
    <message>
        <source>フォントを選ぶ</source>
        <translation>Select Font</translation>
    </message>
    <message>
        <source>リストから削除</source>
        <translation>Remove from List</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>%1 は読み込めなかったため書き換えず、メモを %2 に保存しました。</source>
        <translation>%1 could not be read, so it was left as it is: the memo was saved as %2.</translation>
    </message>
    <message>
        <source>設定ファイル %1 は読み込めなかったため書き換えず、設定を %2 に保存しました。</source>
        <translation>The settings file %1 could not be read, so it was left as it is: the settings were saved as %2.</translation>
    </message>
    <message>
        <source>ファームウェア用に書き出し(&amp;w)…</source>
        <translation>Export for Fir&amp;mware…</translation>
    </message>
    <message>
        <source>フォントが選ばれていません</source>
        <translation>No font is selected</translation>
    </message>
    <message>
        <source>ファームウェア用に書き出し</source>
        <translation>Export for firmware</translation>
    </message>
    <message>
        <source>テキストの文字だけ</source>
        <translation>Only the characters of the text</translation>
    </message>
    <message>
        <source>ANK フォントが選ばれていません</source>
        <translation>No ANK font is selected</translation>
    </message>
    <message>
        <source>%1: %2 字を書き出しました</source>
        <translation>%1: %2 glyphs written</translation>
    </message>
</context>
<context>
    <name>dotbento::PanelSizesDialog</name>
    <message>
        <source>パネルのサイズ</source>
        <translation>Panel Sizes</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>幅x高さ(&amp;W):</source>
        <translation>&amp;Width x height:</translation>
    </message>
</context>
</TS>
