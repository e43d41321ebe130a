<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>This version is the latest</source>
        <translation>This version is the latest</translation>
    </message>
    <message>
        <source>check</source>
        <translation>check</translation>
    </message>
    <message>
        <source>v2.1.1 available</source>
        <translation>v2.1.1 available</translation>
    </message>
    <message>
        <source>update</source>
        <translation>update</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Cancel </translation>
    </message>
    <message>
        <source>Update successful</source>
        <translation>Update successful</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Help center</source>
        <translation>Help center</translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>Privacy policy</translation>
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
        <translation>Connect failed</translation>
    </message>
    <message>
        <source>Please check: </source>
        <translation>Please check: </translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>If the IP or PIN code is correct; </source>
        <translation>If the IP or PIN code is correct; </translation>
    </message>
    <message>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>If your device is connected to the same  network with the receiver;</source>
        <translation>If your device is connected to the same  network with the receiver;</translation>
    </message>
    <message>
        <source>3.</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>If the isolation function of the router is disabled.</source>
        <translation>If the isolation function of the router is disabled.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Oh Snap!</translation>
    </message>
    <message>
        <source>Wi-Fi unconnected.</source>
        <translation>Wi-Fi unconnected.</translation>
    </message>
    <message>
        <source>Please check your Wi-Fi connection.</source>
        <translation>Please check your Wi-Fi connection.</translation>
    </message>
    <message>
        <source>Connect to device</source>
        <translation>Connect to device</translation>
    </message>
    <message>
        <source>Incorrect information, please try again.</source>
        <translation>Incorrect information, please try again.</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>Available devices</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;Make sure you are connected to the same network as the receiver&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;Current network: SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;Make sure you are connected to the same network as the receiver&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;Current network: SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>You are connected</source>
        <translation>You are connected</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>Mirror control</source>
        <translation>Mirror control</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Share full screen</source>
        <translation>Share full screen</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation>Enable extend screen</translation>
    </message>
    <message>
        <source>Cannot  previewed</source>
        <translation>Cannot  previewed</translation>
    </message>
    <message>
        <source>Please switch on BroadCast on the main device</source>
        <translation>Please switch on BroadCast on the main device</translation>
    </message>
    <message>
        <source>open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;Make sure you are connected to the same network as the receiver.&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt; Current network: %1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;Make sure you are connected to the same network as the receiver.&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt; Current network: %1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>openfile</source>
        <translation>Open file</translation>
    </message>
</context>
<context>
    <name>DeviceNameMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Up to 16 characters</source>
        <translation>Up to 16 characters</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>DeviceTitleItemWidget</name>
    <message>
        <source>My devices</source>
        <translation>My devices</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>Available devices</translation>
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
        <translation>About</translation>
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
        <translation>Check Update</translation>
    </message>
    <message>
        <source>policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>protocol</source>
        <translation>Service Agreement</translation>
    </message>
    <message>
        <source>company_line</source>
        <translation>Corvane Technology Co., Ltd.</translation>
    </message>
    <message>
        <source>rights_notice</source>
        <translation>Copyright © Corvane Technology Co., Ltd. All rights reserved.</translation>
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
        <translation>Name</translation>
    </message>
    <message>
        <source>name show server</source>
        <translation>Your name will be showed on receiver</translation>
    </message>
    <message>
        <source>Input cannot be empty!</source>
        <translation>Input cannot be empty!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Error! The port is occupied. Please exit PlovexPro receiver</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>check portting</source>
        <translation>Waiting for the port release...</translation>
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
        <translation>Enter a keyboard shortcut</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>None</translation>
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
        <translation>The first time run the Plovex need to install the driver, otherwise the virtual expansion screen can&apos;t be used.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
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
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Checking for update...</translation>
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
        <translation>Input cannot be empty!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>keep_same_network</source>
        <translation>Incorrect input or not connected to the same network</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Enter again</translation>
    </message>
    <message>
        <source>please_retry</source>
        <translation>Please enter again</translation>
    </message>
    <message>
        <source>input %1 password</source>
        <translation>Please enter the password for %1</translation>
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
        <translation>Deny</translation>
    </message>
    <message>
        <source>Accpet</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ReconnectingTip01</source>
        <translation>Network error! Reconnecting: %1 (Total : %2)</translation>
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
        <translation>Shortcut Keys</translation>
    </message>
    <message>
        <source>start_stop_share</source>
        <translation>Start/Stop Sharing</translation>
    </message>
    <message>
        <source>pause_resume</source>
        <translation>Pause/Restore Sharing</translation>
    </message>
    <message>
        <source>keep_mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>toDefault</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>None</translation>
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
        <translation>Auto-accept</translation>
    </message>
    <message>
        <source>Notify me</source>
        <translation>Notify me</translation>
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
        <translation>Mirror</translation>
    </message>
    <message>
        <source>We&apos;re sorry to inform that &apos;Mirror&apos; and &apos;Mirror control&apos; cannot be turned on at the same time</source>
        <translation>We&apos;re sorry to inform that &apos;Mirror&apos; and &apos;Mirror control&apos; cannot be turned on at the same time</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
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
        <translation>Refused</translation>
    </message>
    <message>
        <source>Administrator refused your mirror control request.</source>
        <translation>Administrator refused your mirror control request.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Request</translation>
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
        <translation>Mirror disable</translation>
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
        <translation>Share items disable</translation>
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
        <translation>Mirror invite</translation>
    </message>
    <message>
        <source>Administrator is inviting you to mirror.</source>
        <translation>Administrator is inviting you to mirror.</translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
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
        <translation>Mirror</translation>
    </message>
    <message>
        <source>You are already in the queue for casting with screen preview, please wait a moment.</source>
        <translation>You are already in the queue for casting with screen preview, please wait a moment.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Refused</translation>
    </message>
    <message>
        <source>Administrator refused your connect request.</source>
        <translation>Administrator refused your connect request.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Request</translation>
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
        <translation>Error</translation>
    </message>
    <message>
        <source>Time out !</source>
        <translation>Time out !</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Request</translation>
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
        <translation>Waiting...</translation>
    </message>
    <message>
        <source>Waiting for administrator&apos;s permission</source>
        <translation>Waiting for administrator&apos;s permission</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Share full screen</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation>Enable extend screen</translation>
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
        <translation>PIN Code for Tarvenna 1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>PIN Code for %1</source>
        <translation>PIN Code for %1</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>str_loard...</source>
        <translation>Verifying...</translation>
    </message>
    <message>
        <source>str_input_password</source>
        <translation>Input Password</translation>
    </message>
    <message>
        <source>str_password_erro</source>
        <translation>Password error!</translation>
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
        <translation>PIN Code or IP</translation>
    </message>
</context>
<context>
    <name>PreviewDrawWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Screenshot “2022-10-25-08-12-23.png” successfully saved to desktop</translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation>Screenshot failed</translation>
    </message>
    <message>
        <source>Screenshot &quot;%1&quot; successfully saved to desktop</source>
        <translation>Screenshot &quot;%1&quot; successfully saved to desktop</translation>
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
        <translation>About</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Invitation</source>
        <translation>Invitation</translation>
    </message>
    <message>
        <source>Virtual Audio Cable</source>
        <translation>Virtual Audio Cable</translation>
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
        <translation>Virtual Audio Cable</translation>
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
        <translation>Error</translation>
    </message>
    <message>
        <source>The file cannot open.</source>
        <translation>The file cannot open.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>Resend</translation>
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
        <translation>Connect</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Share Items</source>
        <translation>Share Items</translation>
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
        <translation>Update</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>updateTip</source>
        <translation>Prompt</translation>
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
        <translation>Cancel</translation>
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
        <translation>Downloading</translation>
    </message>
    <message>
        <source>DownloadError</source>
        <translation>Download error!</translation>
    </message>
    <message>
        <source>CheckingFile</source>
        <translation>Checking file</translation>
    </message>
    <message>
        <source>CheckingFileFailed</source>
        <translation>Check file failed!</translation>
    </message>
</context>
<context>
    <name>desktop_preview</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>desktop_preview_menubar</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>desktop_preview_second_menubar</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>desktop_preview_v2</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_menubar_fullscreen</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>str_version</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>str_copyright</source>
        <translation>Copyright © Corvane Technology Co., Ltd. All rights reserved.</translation>
    </message>
    <message>
        <source>str_company_website</source>
        <translation>Website: </translation>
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
