<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AboutMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>This version is the latest</source>
        <translation>目前已是最新版本</translation>
    </message>
    <message>
        <source>check</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>v2.1.1 available</source>
        <translation>v2.1.1 可用</translation>
    </message>
    <message>
        <source>update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Update successful</source>
        <translation>更新成功</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>更新失敗</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>Help center</source>
        <translation>說明中心</translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>隱私權政策</translation>
    </message>
</context>
<context>
    <name>ConnectFailedToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Connect failed</source>
        <translation>連接失敗</translation>
    </message>
    <message>
        <source>Please check: </source>
        <translation>請檢查：</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>If the IP or PIN code is correct; </source>
        <translation>IP 或 PIN 碼是否正確；</translation>
    </message>
    <message>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>If your device is connected to the same  network with the receiver;</source>
        <translation>您的設備是否與接收端連接在同一網絡；</translation>
    </message>
    <message>
        <source>3.</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>If the isolation function of the router is disabled.</source>
        <translation>路由器的 AP 隔離功能是否已關閉。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CorvaneMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Oh Snap!</source>
        <translation>糟糕！</translation>
    </message>
    <message>
        <source>Wi-Fi unconnected.</source>
        <translation>Wi-Fi 未連線。</translation>
    </message>
    <message>
        <source>Please check your Wi-Fi connection.</source>
        <translation>請檢查您的 Wi-Fi 連線。</translation>
    </message>
    <message>
        <source>Connect to device</source>
        <translation>連線到裝置</translation>
    </message>
    <message>
        <source>Incorrect information, please try again.</source>
        <translation>資訊有誤，請重試。</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>可用裝置</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;Make sure you are connected to the same network as the receiver&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;Current network: SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;請確保與接收端連線在同一網路&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;目前網路：SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>You are connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>投影</translation>
    </message>
    <message>
        <source>Mirror control</source>
        <translation>反向控制</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>來源：</translation>
    </message>
    <message>
        <source>Share full screen</source>
        <translation>分享全螢幕</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation>啟用延伸螢幕</translation>
    </message>
    <message>
        <source>Cannot  previewed</source>
        <translation>無法預覽</translation>
    </message>
    <message>
        <source>Please switch on BroadCast on the main device</source>
        <translation>請在主裝置上開啟廣播</translation>
    </message>
    <message>
        <source>open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;Make sure you are connected to the same network as the receiver.&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt; Current network: %1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;請確保與接收端連線在同一網路。&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt;目前網路：%1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>openfile</source>
        <translation>開啟檔案</translation>
    </message>
</context>
<context>
    <name>DeviceNameMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>裝置名稱</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>裝置名稱</translation>
    </message>
    <message>
        <source>Up to 16 characters</source>
        <translation>最多 16 個字元</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
</context>
<context>
    <name>DeviceTitleItemWidget</name>
    <message>
        <source>My devices</source>
        <translation>我的裝置</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>可用裝置</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>ver 3.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>policy</source>
        <translation>隱私政策</translation>
    </message>
    <message>
        <source>protocol</source>
        <translation>服務協議</translation>
    </message>
    <message>
        <source>company_line</source>
        <translation>Corvane 科技有限公司</translation>
    </message>
    <message>
        <source>rights_notice</source>
        <translation>版權所有 © Corvane 科技有限公司。保留所有權利。</translation>
    </message>
    <message>
        <source>Ver:%1</source>
        <translation>v%1</translation>
    </message>
</context>
<context>
    <name>DialogChangeName</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>name show server</source>
        <translation>您的名稱將顯示在接收端</translation>
    </message>
    <message>
        <source>Input cannot be empty!</source>
        <translation>輸入不能為空！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>DialogCheckPort</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>str_close_server</source>
        <translation>端口占用，程序發生異常！請先退出 PlovexPro 接收端程序</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>check portting</source>
        <translation>等待端口釋放……</translation>
    </message>
</context>
<context>
    <name>DialogGetShorCut</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>please input shortcut </source>
        <translation>請輸入快捷鍵</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>無</translation>
    </message>
</context>
<context>
    <name>DialogInstallDriver</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>install_driver</source>
        <translation>首次使用需要安裝驅動，否則無法使用虛擬拓展屏投屏功能。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>立即安裝</translation>
    </message>
</context>
<context>
    <name>DialogLoading</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Connectting</source>
        <translation>正在連接...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>正在檢查更新...</translation>
    </message>
</context>
<context>
    <name>DialogPassword</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>inputPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input cannot be empty!</source>
        <translation>輸入不能為空！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>驗證中...</translation>
    </message>
    <message>
        <source>keep_same_network</source>
        <translation>輸入錯誤或未連接到同一網絡</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重新輸入</translation>
    </message>
    <message>
        <source>please_retry</source>
        <translation>請重新輸入</translation>
    </message>
    <message>
        <source>input %1 password</source>
        <translation>請輸入%1的密碼</translation>
    </message>
    <message>
        <source>input password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPublic</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>拒絕</translation>
    </message>
    <message>
        <source>Accpet</source>
        <translation>接受</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>DialogReconnect</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ReconnectingTip01</source>
        <translation>網絡異常！正在重連：%1次（共%2次）</translation>
    </message>
</context>
<context>
    <name>DialogShortcut</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Shortcut Keys</source>
        <translation>快捷鍵</translation>
    </message>
    <message>
        <source>start_stop_share</source>
        <translation>開始/停止分享</translation>
    </message>
    <message>
        <source>pause_resume</source>
        <translation>暫停/恢復分享</translation>
    </message>
    <message>
        <source>keep_mute</source>
        <translation>靜音</translation>
    </message>
    <message>
        <source>toDefault</source>
        <translation>恢復預設設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>無</translation>
    </message>
</context>
<context>
    <name>DrawControlDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
</context>
<context>
    <name>InvitationMenuChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Auto-accept</source>
        <translation>始終允許</translation>
    </message>
    <message>
        <source>Notify me</source>
        <translation>總是提示</translation>
    </message>
</context>
<context>
    <name>InvitationMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>LanguageMenuChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Ch_simp</source>
        <translation>中文简体</translation>
    </message>
    <message>
        <source>Ch_trad</source>
        <translation>繁體中文</translation>
    </message>
</context>
<context>
    <name>LanguageMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>MirrorContradictToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>投影</translation>
    </message>
    <message>
        <source>We&apos;re sorry to inform that &apos;Mirror&apos; and &apos;Mirror control&apos; cannot be turned on at the same time</source>
        <translation>抱歉，「投影」和「反向控制」無法同時開啟</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>MirrorControlRefusedToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>已拒絕</translation>
    </message>
    <message>
        <source>Administrator refused your mirror control request.</source>
        <translation>管理員拒絕了您的反向控制請求。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>重新請求</translation>
    </message>
</context>
<context>
    <name>MirrorDisableToastWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror disable</source>
        <translation>投影功能已關閉</translation>
    </message>
</context>
<context>
    <name>MirrorFileDisableToastWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Share items disable</source>
        <translation>檔案分享功能已關閉</translation>
    </message>
</context>
<context>
    <name>MirrorInviteToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror invite</source>
        <translation>投影邀請</translation>
    </message>
    <message>
        <source>Administrator is inviting you to mirror.</source>
        <translation>管理員邀請您投影。</translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation>拒絕</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>接受</translation>
    </message>
</context>
<context>
    <name>MirrorPreviewRequestToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>投影</translation>
    </message>
    <message>
        <source>You are already in the queue for casting with screen preview, please wait a moment.</source>
        <translation>您已在預覽投影佇列中，請稍候。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MirrorRequestRefusedToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>已拒絕</translation>
    </message>
    <message>
        <source>Administrator refused your connect request.</source>
        <translation>管理員拒絕了您的連接請求。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>重新請求</translation>
    </message>
</context>
<context>
    <name>MirrorRequestTimeoutToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Time out !</source>
        <translation>請求逾時！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>重新請求</translation>
    </message>
</context>
<context>
    <name>MirrorRequestToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Waiting for administrator&apos;s permission</source>
        <translation>等待管理員允許</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MirrorSourceChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Share full screen</source>
        <translation>分享全螢幕</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation>啟用延伸螢幕</translation>
    </message>
</context>
<context>
    <name>MirrorSourceWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>OpenWindow</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>PassWordToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>PIN Code for Tarvenna 1</source>
        <translation>Tarvenna 1 的 PIN 碼</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>PIN Code for %1</source>
        <translation>%1 的 PIN 碼</translation>
    </message>
</context>
<context>
    <name>PassWorddialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>str_loard...</source>
        <translation>正在驗證中...</translation>
    </message>
    <message>
        <source>str_input_password</source>
        <translation>請輸入密碼</translation>
    </message>
    <message>
        <source>str_password_erro</source>
        <translation>密碼錯誤！</translation>
    </message>
</context>
<context>
    <name>PlaceHolderTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PIN Code or IP</source>
        <translation>PIN碼或IP位址</translation>
    </message>
</context>
<context>
    <name>PreviewDrawWidget</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>ScreenShotToastWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Screenshot “2022-10-25-08-12-23.png” successfully saved to desktop</source>
        <translation>截圖「2022-10-25-08-12-23.png」已成功儲存到桌面</translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation>截圖失敗</translation>
    </message>
    <message>
        <source>Screenshot &quot;%1&quot; successfully saved to desktop</source>
        <translation>截圖「%1」已成功儲存到桌面</translation>
    </message>
</context>
<context>
    <name>SettingsMenuChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>裝置名稱</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Invitation</source>
        <translation>邀請</translation>
    </message>
    <message>
        <source>Virtual Audio Cable</source>
        <translation>虛擬音效卡</translation>
    </message>
</context>
<context>
    <name>SettingsMenuChooseWidget1</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Virtual Audio Cable</source>
        <translation>虛擬音效卡</translation>
    </message>
</context>
<context>
    <name>SettingsMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>ShareItemsErrorToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>The file cannot open.</source>
        <translation>檔案無法開啟。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>重新發送</translation>
    </message>
</context>
<context>
    <name>TabChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連接</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Share Items</source>
        <translation>分享檔案</translation>
    </message>
</context>
<context>
    <name>UpdateMessageDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>updateTip</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>UpdateProgressDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%L1 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>正在下載</translation>
    </message>
    <message>
        <source>DownloadError</source>
        <translation>下載出錯！</translation>
    </message>
    <message>
        <source>CheckingFile</source>
        <translation>正在校驗檔案</translation>
    </message>
    <message>
        <source>CheckingFileFailed</source>
        <translation>檔案校驗失敗！</translation>
    </message>
</context>
<context>
    <name>desktop_preview</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>desktop_preview_bottom_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>desktop_preview_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>desktop_preview_second_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>desktop_preview_v2</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>desktop_radioview</name>
    <message>
        <source>Brenlow</source>
        <translation>Brenlow</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_menubar_fullscreen</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_v2</name>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_v2_fullscreen</name>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
</context>
<context>
    <name>messageBox</name>
    <message>
        <source>str_ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>str_version</source>
        <translation>版本信息：</translation>
    </message>
    <message>
        <source>str_copyright</source>
        <translation>版權所有 © Corvane 科技有限公司。保留所有權利。</translation>
    </message>
    <message>
        <source>str_company_website</source>
        <translation>官方網站：</translation>
    </message>
</context>
<context>
    <name>mirror_voice_widget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
</TS>
